#pragma once
// TObj_FormControl: the one object that knows how the screens hang
// together. Created at unit start (on first use) and living for the program.
class TComponent;
class TFMWGPR_001;

class TObj_FormControl {
public:
    static TObj_FormControl& Instance();

    // The nearest TFMWGPR_001 among the owners of Form (Form itself is not
    // counted); nullptr when none.
    TFMWGPR_001* GetOwnerWGPR001(TComponent* Form) const;

    TObj_FormControl(const TObj_FormControl&) = delete;
    TObj_FormControl& operator=(const TObj_FormControl&) = delete;

private:
    TObj_FormControl() = default;
};
