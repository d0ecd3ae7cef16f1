#include "engine/diag/Quote.h"

namespace engine {

std::string Quote(std::string_view value) {
    if (value.size() <= kMaxQuoted) return "\"" + std::string(value) + "\"";
    std::size_t cut = kMaxQuoted;
    // Back off continuation bytes so that a UTF-8 character is not split.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(value.substr(0, cut)) + "\xE2\x80\xA6\"";
}

} // namespace engine
