#pragma once

#include "AttachmentReceiver.h"
#include "CardCommands.h"
#include "CardLoader.h"
#include "CardScreenKit.h"

#include <QKeySequence>
#include <QList>
#include <QRect>

#include <functional>
#include <memory>

class ClickableLabel;
class HintFilter;
class QLabel;
class QWidget;

// What every card screen shares beyond the card commands: the command bar (pictures, hints
// with their keys, keyboard activation, Tab order), the six hidden attachment labels and the
// commands of the bar that are the card's own (New, Duplicate, Save, the four browse
// commands). A card screen derives from it, builds its card with setUp(), and describes only
// what is its own.
template <class Record>
class CardScreen : public AttachmentReceiver, public CardLoader
{
public:
    virtual ~CardScreen() = default;

    void cmdNuovoClick() { m_card->newCard(); }
    void cmdDuplicaClick() { m_card->duplicate(); }
    void cmdSalvaClick() { m_card->save(); }
    void cmdPrimoClick() { m_card->first(); }
    void cmdIndietroClick() { m_card->previous(); }
    void cmdAvantiClick() { m_card->next(); }
    void cmdUltimoClick() { m_card->last(); }

    bool loadCardAt(qint64 position) override { return m_card->loadCardAt(position); }
    void loadCard(qint64 position, const Record &card) { m_card->show(position, card); }
    // The card as Save would store it (texts as shown, before trimming and cutting).
    Record cardFromScreen() const { return m_card->fromScreen(); }
    Attachments attachments() const override { return m_attachmentLabels.read(); }
    void setAttachments(const Attachments &a) override { m_attachmentLabels.write(a); }

    const FieldBindings &fieldBindings() const { return m_card->bindings(); }
    CardCommands<Record> &cardCommands() { return *m_card; }
    const QList<CommandKey> &commandKeys() const { return m_commandKeys; }

    QLabel *lblFile01 = nullptr, *lblFile02 = nullptr, *lblFile03 = nullptr;
    QLabel *lblDesc01 = nullptr, *lblDesc02 = nullptr, *lblDesc03 = nullptr;

protected:
    // The pictures of the bar on the panel, each with its hint (and key) in hints.
    void addCommands(QWidget *panel, HintFilter *hints, const QList<CommandRow> &rows)
    {
        for (const CommandRow &row : rows)
            m_commandOrder << addCommand(panel, hints, row, m_commandKeys);
    }
    // The six hidden labels the attachments dialog fills.
    void addAttachmentLabels(QWidget *panel)
    {
        QLabel **labels[] = {&lblFile01, &lblFile02, &lblFile03, &lblDesc01, &lblDesc02, &lblDesc03};
        const char *names[] = {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"};
        for (int i = 0; i < 6; ++i)
            *labels[i] = hiddenLabel(panel, names[i]);
        m_attachmentLabels = {{lblFile01, lblFile02, lblFile03}, {lblDesc01, lblDesc02, lblDesc03}};
    }
    // The card commands over the binding table, then the keys (which must come last: they
    // watch the fields the screen has made).
    void setUp(QWidget *screen, QLabel *position, QWidget *firstField, Store &store, FieldBindings bindings,
               typename CardCommands<Record>::Hooks hooks, QWidget *lastField)
    {
        m_card = std::make_unique<CardCommands<Record>>(screen, position, firstField, store, std::move(bindings),
                                                       std::move(hooks));
        appendTabOrder(lastField, m_commandOrder);
        installCommandKeys(screen, m_commandKeys);
    }
    // A key of the screen's own that is not on the bar.
    void addKey(const CommandKey &key) { m_commandKeys.append(key); }

    std::unique_ptr<CardCommands<Record>> m_card;
    QList<QWidget *> m_commandOrder;

private:
    QList<CommandKey> m_commandKeys;
    AttachmentLabels m_attachmentLabels{};
};
