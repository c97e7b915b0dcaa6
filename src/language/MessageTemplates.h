#pragma once

#include <span>

/// A text that the layers without Qt compose from parts, "The explosion stopped at %1 parts and
/// operations; the rows after that are missing.": `pattern` is the English text with %1, %2,
/// ... for the parts, exactly as the composing code joins them, and is what the translations
/// hold.
struct MessageTemplate
{
    const char *context;
    const char *pattern;
};

/// Every composed text that Language::Text translates, longest patterns first within a
/// context's entries where one pattern would also match another's texts. A text composed
/// somewhere else must have its pattern here to be translated; tests check the shown ones.
std::span<const MessageTemplate> MessageTemplates();
