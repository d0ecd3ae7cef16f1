#include "dialogue/TextTranslator.h"

#include <algorithm>

namespace {

template <class Field>
const Field* FirstFor(const std::vector<Field>& fields, Language language) {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.language == language; });
    return it == fields.end() ? nullptr : &*it;
}

} // namespace

const TextTranslator::LanguageField* TextTranslator::FindField(const std::vector<LanguageField>& fields,
                                                               Language language) {
    return FirstFor(fields, language);
}

const TextTranslator::MultiExplainFileds* TextTranslator::FindField(const std::vector<MultiExplainFileds>& fields,
                                                                    Language language) {
    return FirstFor(fields, language);
}
