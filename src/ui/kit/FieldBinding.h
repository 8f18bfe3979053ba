#pragma once

#include <QString>

#include <vector>

class QWidget;

// One line of a card screen's field-binding table: which record field a control shows, what
// New and Duplicate do with it, and whether Save requires it. The table drives load, save,
// clear and the mandatory checks, so no screen keeps hand-written mirrors of its fields.
struct FieldBinding {
    int field;               // index in the record
    QWidget *control;        // TextField, ListOnlyCombo, QLabel or QCheckBox ("Sì"/"No")
    bool clearOnNew = false;
    bool clearOnDuplicate = false;
    int requiredOrder = 0;   // 0: not mandatory; otherwise its place in Save's checks
    QString warning;         // Save's warning when a mandatory field is blank
};

using FieldBindings = std::vector<FieldBinding>;

namespace binding {

// The control's text as shown (a check box gives "Sì" or "No").
QString text(const QWidget *control);
// Puts a stored text into the control as it is; a check box is ticked by "Sì", cleared by
// "No" and left alone by anything else.
void setText(QWidget *control, const QString &value);
void clear(QWidget *control);

// A text field, a combo, a check box or a label: the kinds a binding can show.
bool isKnownKind(const QWidget *control);
// Throws std::invalid_argument for a binding to any other kind (or to no control), so a wrong
// table fails when the screen is built, never while a card is saved.
void requireKnownKinds(const FieldBindings &bindings);

// The mandatory bindings in their check order.
std::vector<const FieldBinding *> requiredInOrder(const FieldBindings &bindings);

} // namespace binding
