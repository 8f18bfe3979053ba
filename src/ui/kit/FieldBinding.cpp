/*
 * Reads, writes and clears the controls that a field-binding table names, treating line edits,
 * combos, check boxes and labels alike as text. It also checks the table when a screen is built. A
 * check box reads as yesNo::Yes or yesNo::No and is set only by those two values.
 * requireKnownKinds accepts exactly the kinds that text() can read, so a table that passes it
 * never reaches text()'s empty result.
 */
#include "FieldBinding.h"

#include "ListOnlyCombo.h"
#include "TextField.h"

#include "archive/Records.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace binding {

QString text(const QWidget *control)
{
    if (auto *f = qobject_cast<const QLineEdit *>(control))
        return f->text();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *b = qobject_cast<const QCheckBox *>(control))
        return b->isChecked() ? yesNo::Yes : yesNo::No;
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    return {}; // refused when the table was built
}

void setText(QWidget *control, const QString &value)
{
    // TextField and ListOnlyCombo have to derive from QLineEdit and QComboBox, or
    // requireKnownKinds would refuse them. Testing them first means their own setText or
    // setEditText is called. A combo gets its edit text, not a chosen index.
    if (auto *f = qobject_cast<TextField *>(control))
        f->setText(value);
    else if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setText(value);
    else if (auto *l = qobject_cast<ListOnlyCombo *>(control))
        l->setEditText(value);
    else if (auto *c = qobject_cast<QComboBox *>(control))
        c->setEditText(value);
    else if (auto *b = qobject_cast<QCheckBox *>(control)) {
        // Any other value leaves the box as it was, so an empty stored text does not untick it.
        if (value == yesNo::Yes)
            b->setChecked(true);
        else if (value == yesNo::No)
            b->setChecked(false);
    } else if (auto *lab = qobject_cast<QLabel *>(control))
        lab->setText(value);
}

bool isKnownKind(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QComboBox *>(control)
        || qobject_cast<const QCheckBox *>(control) || qobject_cast<const QLabel *>(control);
}

void requireKnownKinds(const FieldBindings &bindings)
{
    for (const FieldBinding &b : bindings)
        if (!b.control || !isKnownKind(b.control))
            throw std::invalid_argument("field " + std::to_string(b.field) + " is bound to a control of a kind the card cannot show: "
                                        + (b.control ? std::string(b.control->metaObject()->className()) : std::string("none")));
}

void clear(QWidget *control)
{
    // A check box is unticked here because setText with an empty text would leave it as it was.
    if (auto *b = qobject_cast<QCheckBox *>(control))
        b->setChecked(false);
    else
        setText(control, QString());
}

// Returns pointers into bindings, which stay valid only while that vector is unchanged and alive.
std::vector<const FieldBinding *> requiredInOrder(const FieldBindings &bindings)
{
    std::vector<const FieldBinding *> required;
    for (const FieldBinding &b : bindings)
        if (b.requiredOrder > 0)
            required.push_back(&b);
    // The stable sort keeps equal orders in table order: fields A, B, C with orders 2, 1, 2 give
    // B, A, C.
    std::stable_sort(required.begin(), required.end(),
                     [](const FieldBinding *a, const FieldBinding *b) { return a->requiredOrder < b->requiredOrder; });
    return required;
}

} // namespace binding
