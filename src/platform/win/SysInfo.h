#pragma once
// Names of the machine and the user, and the process id, as the program
// asked the system for them.
#include <QString>
#include <cstdint>

// The computer name the way the network name looked: the host name without
// its domain, upper case, at most 15 characters.
QString GetComputerName();
// The login name of the user running the program.
QString GetUserName();
std::uint32_t GetCurrentProcessId();
