#pragma once

#include <QString>

#include <array>

// The three attachment slots of a card: file names and descriptions.
struct Attachments {
    std::array<QString, 3> files;
    std::array<QString, 3> descriptions;
};

class QLabel;

// The six hidden labels of a card screen that hold its attachments.
struct AttachmentLabels {
    std::array<QLabel *, 3> files;
    std::array<QLabel *, 3> descriptions;

    Attachments read() const;
    void write(const Attachments &attachments) const;
};

// A card screen whose hidden attachment labels the attachments dialog fills.
class AttachmentReceiver
{
public:
    virtual ~AttachmentReceiver() = default;
    virtual Attachments attachments() const = 0;
    virtual void setAttachments(const Attachments &attachments) = 0;
};
