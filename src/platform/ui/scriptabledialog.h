#pragma once
// A form of the control that a script can answer: the scripted service
// (scripteddialogs.h) hands it the queued answer instead of waiting for a
// person. The control's own forms implement it.

#include <QString>

namespace orv {

class ScriptableDialog {
public:
    virtual ~ScriptableDialog() = default;
    virtual QString scriptPrompt() const = 0;
    // Acts on the answer as the user would ("OK", "Cancel", or a value to type).
    virtual void scriptAnswer(const QString &answer) = 0;
};

} // namespace orv
