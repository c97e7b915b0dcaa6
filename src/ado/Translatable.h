#pragma once

/// Marks an English text for translation in code that has no Qt: the text stays English here
/// (what files, logs and the English program show), lupdate collects it under `context` (the
/// build runs it with this name as an alias of QT_TRANSLATE_NOOP), and the window and the tools
/// translate it where they show it (Language::Text).
#define VANTOREL_TEXT(context, text) text
