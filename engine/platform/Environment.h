#pragma once
#include <string>

namespace engine {

// The process environment in UTF-8 on every system (Windows keeps it in UTF-16).
class Environment {
public:
    // The variable's value; empty when it is unset or empty.
    static std::string Get(const char* name);
    // Sets it for this process and the libraries it loads.
    static void Set(const char* name, const std::string& value);
};

} // namespace engine
