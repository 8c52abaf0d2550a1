// The shared library of the test build is made of the folder libraries whole;
// it needs one source of its own.
