/*
 * Copies the three attachment slots between the hidden labels and an Attachments value, file and
 * description by matching index, in both directions.
 */
#include "AttachmentReceiver.h"

#include <QLabel>

Attachments AttachmentLabels::read() const
{
    Attachments a;
    for (std::size_t i = 0; i < 3; ++i) {
        a.files[i] = files[i]->text();
        a.descriptions[i] = descriptions[i]->text();
    }
    return a;
}

void AttachmentLabels::write(const Attachments &a) const
{
    for (std::size_t i = 0; i < 3; ++i) {
        files[i]->setText(a.files[i]);
        descriptions[i]->setText(a.descriptions[i]);
    }
}
