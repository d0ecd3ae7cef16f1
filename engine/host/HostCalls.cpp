#include "engine/host/HostCalls.h"

#include "engine/diag/Trace.h"

namespace engine {
namespace {

// No host: calls are traced and go nowhere.
class NoHost final : public HostBackend {
public:
    void Call(const std::string&, const std::vector<std::string>&) override {}
};

std::shared_ptr<HostBackend>& Installed() {
    static std::shared_ptr<HostBackend> backend = std::make_shared<NoHost>();
    return backend;
}

} // namespace

std::string HostCalls::ArgsJson(const std::vector<std::string>& args) {
    std::string out = "[";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += Trace::Escape(args[i]);
        out += '"';
    }
    out += ']';
    return out;
}

void HostCalls::Call(const std::string& method, const std::vector<std::string>& args) {
    Trace::Emit("host", {{"method", method}, {"args", ArgsJson(args)}});
    // Held for the call: a backend may install another one while it answers.
    std::shared_ptr<HostBackend> backend = Installed();
    try {
        backend->Call(method, args);
    } catch (...) {
        // The host is outside the game; a failing call is as if it had been made.
    }
}

void HostCalls::SetBackend(std::shared_ptr<HostBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_shared<NoHost>();
}

HostBackend& HostCalls::Backend() { return *Installed(); }

} // namespace engine
