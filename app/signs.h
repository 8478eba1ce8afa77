#pragma once

// The warning sign that a box shows inside its trailing edge where its text
// misleads: a result box whose decimal the exact values contradict, an input
// box whose text is read only in part. The box's own text stays as it is.

#include <QString>

#include <string_view>

class QLineEdit;

namespace kemvar {

// Shows the sign with `sentence` as its tool tip; an empty sentence takes it away.
void setSign(QLineEdit* box, const QString& sentence);

// The sign's sentence; empty where the box shows none.
QString signSentence(const QLineEdit* box);

// What the tool tip of a part-read input box says: what was read and what was
// not. Empty where the text reads whole.
QString partReadSentence(std::string_view text);

} // namespace kemvar
