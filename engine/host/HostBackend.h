#pragma once
#include <string>
#include <vector>

namespace engine {

// The host application behind the game: on a phone the activity that shows advertisements and
// service pages, on desktop a built-in stand-in. It receives the game's calls by method name with
// string arguments and answers, when it answers at all, through HostMessages::Deliver on the
// main thread.
class HostBackend {
public:
    virtual ~HostBackend() = default;
    // May throw; the caller drops every failure.
    virtual void Call(const std::string& method, const std::vector<std::string>& args) = 0;
};

} // namespace engine
