#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostBackend.h"

namespace engine {

// The game's calls to the host application. Each call is traced as a "host" event with the fields
// `method` and `args`, where `args` is a string holding the arguments as a JSON array of strings
// (`["Email","setEmail","-1"]`, `[]` for none), then handed to the installed backend. Host calls
// never fail visibly: whatever the backend throws is dropped.
class HostCalls {
public:
    static void Call(const std::string& method, const std::vector<std::string>& args = {});

    // nullptr puts back the default backend, which does nothing.
    static void SetBackend(std::shared_ptr<HostBackend> backend);
    static HostBackend& Backend();

    // The arguments as the trace writes them.
    static std::string ArgsJson(const std::vector<std::string>& args);
};

} // namespace engine
