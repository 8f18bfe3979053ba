#pragma once

#include "FieldBinding.h"

#include "archive/ArchiveError.h"
#include "common/TextUtil.h"
#include "MessageDialog.h"
#include "store/Store.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

namespace cardtext {
inline QString emptyArchive() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }
inline QString inserted() { return QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."); }
inline QString updated()
{
    return QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
}
inline QString duplicateNewCard()
{
    return QStringLiteral("Attenzione: la duplicazione di una scheda pu\u00F2 avvenire soltanto dopo che "
                          "questa \u00E8 stata inserita in archivio.");
}
inline QString duplicated()
{
    return QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                          "Al termine premere Salva per inserire la scheda in archivio.");
}
} // namespace cardtext

// The commands every card screen shares: New, Duplicate, Save and the four browse commands,
// driven by the screen's field-binding table. Each command opens the archive, works and closes
// it; an archive failure shows the archive error and stops the command. The screen owns one
// and adds what is its own through the hooks.
template <class Record>
class CardCommands
{
public:
    struct Hooks {
        std::function<void()> onNew;            // after New has cleared the fields
        std::function<void()> onDuplicate;      // after Duplicate has cleared its fields
        std::function<void()> beforeSave;       // fields computed when saving
        std::function<void(qint64)> afterShow;  // a stored card is on screen (archive closed)
        // The card is stored (archive closed); a text returned is a warning shown after the
        // success message (a photo that could not be written).
        std::function<QString(qint64)> afterSave;
    };

    CardCommands(QWidget *screen, QLabel *position, QWidget *firstField, Store &store,
                 FieldBindings bindings, Hooks hooks)
        : m_screen(screen), m_position(position), m_firstField(firstField),
          m_store(store), m_bindings(std::move(bindings)),
          m_hooks(std::move(hooks))
    {
        binding::requireKnownKinds(m_bindings);
    }

    const FieldBindings &bindings() const { return m_bindings; }

    void newCard()
    {
        for (const FieldBinding &b : m_bindings)
            if (b.clearOnNew)
                binding::clear(b.control);
        m_position->clear();
        if (m_hooks.onNew)
            m_hooks.onNew();
        m_firstField->setFocus(Qt::OtherFocusReason);
    }

    void duplicate()
    {
        if (text::isBlank(m_position->text())) {
            MessageDialog::warning(m_screen, cardtext::duplicateNewCard());
            return;
        }
        for (const FieldBinding &b : m_bindings)
            if (b.clearOnDuplicate)
                binding::clear(b.control);
        m_position->clear();
        if (m_hooks.onDuplicate)
            m_hooks.onDuplicate();
        m_firstField->setFocus(Qt::OtherFocusReason);
        MessageDialog::information(m_screen, cardtext::duplicated());
    }

    // The first blank mandatory field gets its warning and the focus; false then.
    bool requiredFilled()
    {
        for (const FieldBinding *b : binding::requiredInOrder(m_bindings)) {
            if (text::isBlank(binding::text(b->control))) {
                b->control->setFocus(Qt::OtherFocusReason);
                MessageDialog::warning(m_screen, b->warning);
                return false;
            }
        }
        return true;
    }

    Record fromScreen() const
    {
        Record r;
        for (const FieldBinding &b : m_bindings)
            r.fields[b.field] = binding::text(b.control);
        return r;
    }

    void show(qint64 position, const Record &r)
    {
        for (const FieldBinding &b : m_bindings)
            binding::setText(b.control, r.fields[b.field]);
        m_position->setText(QString::number(position));
        if (m_hooks.afterShow)
            m_hooks.afterShow(position);
    }

    void save()
    {
        if (!requiredFilled())
            return;
        if (m_hooks.beforeSave)
            m_hooks.beforeSave();
        const Record card = fromScreen();
        const QString stored = text::trimmed(m_position->text());
        std::optional<qint64> saved;
        const bool ok = withArchive([&](Store &store) {
            if (!stored.isEmpty()) {
                saved = stored.toLongLong();
                store.rewriteCard(*saved, card);
            } else {
                saved = store.appendCard(card);
            }
            // The card is on the disk: its position is shown even if closing fails below.
            m_position->setText(QString::number(*saved));
            return true;
        });
        if (!ok)
            return;
        const QString warning = m_hooks.afterSave ? m_hooks.afterSave(*saved) : QString();
        MessageDialog::information(m_screen, stored.isEmpty() ? cardtext::inserted() : cardtext::updated());
        if (!warning.isEmpty())
            MessageDialog::warning(m_screen, warning);
    }

    void first()
    {
        browse([](qint64) -> qint64 { return 1; });
    }

    void last()
    {
        browse([](qint64 count) -> qint64 { return count; });
    }

    void next()
    {
        // A new card counts as card 0; the label keeps its text until a card is read.
        const QString shown = text::trimmed(m_position->text());
        const qint64 p = shown.isEmpty() ? 0 : shown.toLongLong();
        browse([p](qint64 count) -> qint64 { return p < count ? p + 1 : 0; }, true);
    }

    void previous()
    {
        const QString shown = text::trimmed(m_position->text());
        if (shown == u"1")
            return;
        browse([&](qint64) -> qint64 { return shown.isEmpty() ? 1 : shown.toLongLong() - 1; });
    }

    // Brings the card at a position onto the screen; false when it is not in the archive or
    // the archive cannot be read (nothing is shown then).
    bool loadCardAt(qint64 position)
    {
        std::optional<Record> card;
        try {
            if (position >= 1 && position <= m_store.count(archiveOf<Record>()))
                card = m_store.readCard<Record>(position);
        } catch (const ArchiveError &) {
            return false;
        }
        if (card)
            show(position, *card);
        return card.has_value();
    }

    // True while a command has the archive open: the lock wait keeps the screen painted, and
    // the screen must not close under the command.
    bool busy() const { return m_busy; }

    // Runs an archive command: true when it ran through; the archive error otherwise. A
    // command that returns false found the archive empty.
    template <class Command>
    bool withArchive(Command &&command)
    {
        bool found = true;
        m_busy = true;
        struct Done {
            bool &flag;
            ~Done() { flag = false; }
        } done{m_busy};
        try {
            found = command(m_store);
        } catch (const ArchiveError &) {
            MessageDialog::error(m_screen, archiveErrorText());
            return false;
        }
        if (!found)
            MessageDialog::information(m_screen, cardtext::emptyArchive());
        return true;
    }

private:
    // target(count) gives the card to show, 0 for none. The card is shown only once the archive
    // is closed again, so a failure leaves the screen (and its position label) as it was.
    template <class Target>
    void browse(Target &&target, bool emptyClearsPosition = false)
    {
        std::optional<std::pair<qint64, Record>> card;
        const bool ok = withArchive([&](Store &store) {
            const qint64 count = store.count(archiveOf<Record>());
            if (count == 0) {
                if (emptyClearsPosition)
                    m_position->clear();
                return false;
            }
            const qint64 n = target(count);
            if (n >= 1 && n <= count)
                card.emplace(n, store.readCard<Record>(n));
            return true;
        });
        if (ok && card)
            show(card->first, card->second);
    }

    QWidget *m_screen;
    QLabel *m_position;
    QWidget *m_firstField;
    Store &m_store;
    FieldBindings m_bindings;
    Hooks m_hooks;
    bool m_busy = false;
};
