#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tv {

using TextTranslator = std::function<std::string(const std::string&)>;

// Translates the texts a window shows, by the role of each control: the
// caption; labels, buttons, check and option boxes (text and tool tip);
// group boxes (title); menus and actions (text and a tool tip of their
// own); tool buttons of an action through that action; line edits (the
// prompt shown while empty, and the tool tip: their text is the operator's
// data); tab bars (each tab's text and tool tip); table and tree headers
// held in items; combo boxes (each item); the status bar (its message); and
// the tool tip of any other control. Empty texts and texts without a letter
// (numbers, times, punctuation) are left as they are. Called once when the
// window loads, before it shows any data.
void TranslateWidgetTexts(QWidget& window, const TextTranslator& translate);

// The same with the process's translation object (Translate.h).
void TranslateForm(QWidget& window);

} // namespace tv
