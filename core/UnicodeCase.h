#pragma once

// Upper case for letters beyond ASCII too, without the C library's locale: the scripts a player
// is likely to type (Latin with its accents, Greek, Cyrillic, Armenian, full-width Latin). A
// letter whose upper case is longer than itself (ß) or that has none stays as it is.
class UnicodeCase {
public:
    UnicodeCase() = delete;

    static char32_t ToUpper(char32_t c);
};
