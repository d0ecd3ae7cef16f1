#pragma once
#include <cstdlib>
#include <optional>
#include <string>

#include "support/Posix.h"

// Sets an environment variable for a test and puts back what it was when the test ends.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    EnvVar(const char* name, const char* value) : EnvVar(name) { Set(value); }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

    // nullptr unsets the variable.
    void Set(const char* value) {
        if (value) ::setenv(name_, value, 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};
