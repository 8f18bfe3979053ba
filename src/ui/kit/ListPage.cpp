/*
 * Builds a list window at fixed pixel positions and runs its find, selection and choose logic over
 * a LineListModel. setLines and replaceLines load the lines, update the count label and set the
 * current row. The Trova button searches from the current row. A double-click or Enter emits
 * cardChosen with the card position of the selected line. addSideColumn places a view to the left
 * of the list and keeps its rows and scrolling level with the list. eventFilter watches both the
 * list and its viewport to catch Enter and double-clicks before the view handles them.
 */
#include "ListPage.h"

#include "LineListModel.h"
#include "MessageDialog.h"
#include "TextField.h"
#include "Widgets.h"

#include "common/TextUtil.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

QString countLine(qsizetype lines)
{
    return QStringLiteral("Il presente riepilogo contiene ") + QString::number(lines) + QStringLiteral(" schede");
}

ListPage::ListPage(QWidget *parent, const QString &bannerArt, const QString &bannerTitle,
                   const QString &doubleClickHint)
    : QWidget(parent), m_model(new LineListModel(this))
{
    setObjectName(QStringLiteral("panContainer"));
    resize(862, 560);

    auto *banner = makeBanner(this, bannerArt, bannerTitle, 862, 64);
    imgLogo = banner->findChild<QLabel *>(QStringLiteral("imgLogo"));

    icoIstruzioni = new QLabel(QStringLiteral(
        "Immettere una o pi\u00F9 parole consecutive presenti nella scheda in elenco da cercare e premere il pulsante Trova.\n"
        "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo clic su Trova."), this);
    icoIstruzioni->setObjectName(QStringLiteral("icoIstruzioni"));
    icoIstruzioni->setFont(QFont(QStringLiteral("Verdana"), 9));
    icoIstruzioni->setGeometry(16, 72, 830, 40);
    icoIstruzioni->setStyleSheet(QStringLiteral("color: #1c3f63;"));

    auto *shpLente = new QFrame(this);
    shpLente->setObjectName(QStringLiteral("shpLente"));
    shpLente->setGeometry(16, 116, 44, 36);
    shpLente->setStyleSheet(QStringLiteral("background: white; border-radius: 4px;"));
    imgLente = makePicture(shpLente, QStringLiteral("imgLente"), QStringLiteral("magnifier"), {6, 2, 32, 32}, false);

    txtTrova = new TextField(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    txtTrova->setGeometry(68, 118, 600, 32);
    btnTrova = makeButton(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"), {680, 118, 166, 32});
    // Enter in the find field moves the focus to btnTrova.
    txtTrova->setEnterTarget(btnTrova);
    btnTrova->setAutoDefault(true);

    lstRecords = new QListView(this);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setGeometry(16, 162, 830, 318);
    lstRecords->setModel(m_model);
    lstRecords->setFont(QFont(QStringLiteral("Courier New"), 12));
    // Uniform item sizes match the model, which reports the same size hint for every row.
    lstRecords->setUniformItemSizes(true);
    lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both scroll bars are always shown, so the viewport height does not change with the content;
    // a side column depends on that height.
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Key presses arrive on the list itself, while mouse double-clicks arrive on its viewport, so
    // both need the filter.
    lstRecords->installEventFilter(this);
    lstRecords->viewport()->installEventFilter(this);

    lblRigo03 = new QLabel(doubleClickHint, this);
    lblRigo03->setObjectName(QStringLiteral("lblRigo03"));
    lblRigo03->setGeometry(16, 484, 830, 22);
    lblRigo03->setAlignment(Qt::AlignCenter);
    lblRigo03->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    lblRigo03->setStyleSheet(QStringLiteral("color: #DC143C;"));

    btnChiudi = makeButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), {16, 514, 137, 32});
    btnStampa = makeButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), {709, 514, 137, 32});
    for (QPushButton *b : {btnChiudi, btnStampa, btnTrova})
        b->setCursor(Qt::PointingHandCursor);
    lblTrovate = new QLabel(countLine(0), this);
    lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    lblTrovate->setGeometry(165, 514, 532, 32);
    lblTrovate->setAlignment(Qt::AlignCenter);
    lblTrovate->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    lblTrovate->setStyleSheet(QStringLiteral("color: #008B8B;"));
    // Hidden until showCount(true); its text is still kept up to date by setLines and
    // replaceLines.
    lblTrovate->hide();

    connect(btnTrova, &QPushButton::clicked, this, &ListPage::btnTrovaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &ListPage::closeRequested);
    connect(btnStampa, &QPushButton::clicked, this, &ListPage::printRequested);
}

void ListPage::setLines(LineList lines)
{
    m_model->setLines(std::move(lines));
    lblTrovate->setText(countLine(m_model->lines().size()));
    // An empty list gets no current row.
    if (m_model->rowCount() > 0)
        lstRecords->setCurrentIndex(m_model->index(0));
}

void ListPage::replaceLines(LineList lines)
{
    // Everything the model reset will lose is read first: the current row, whether it is selected,
    // its card position and both scroll offsets.
    const QModelIndex current = lstRecords->currentIndex();
    const bool selected = current.isValid() && lstRecords->selectionModel()->isSelected(current);
    const qint64 position = current.isValid() ? current.data(LineListModel::PositionRole).toLongLong() : 0;
    const int row = current.row();
    const int vertical = lstRecords->verticalScrollBar()->value();
    const int horizontal = lstRecords->horizontalScrollBar()->value();

    m_model->setLines(std::move(lines));
    lblTrovate->setText(countLine(m_model->lines().size()));
    const LineList &now = m_model->lines();
    int target = -1;
    // Position 0 means no card, so no lookup is made for it. Otherwise the first line whose card
    // has the same position becomes the target.
    for (qsizetype i = 0; i < now.size() && position > 0; ++i)
        if (now.position(i) == position) {
            target = int(i);
            break;
        }
    // If the card is gone, the same row is kept, clamped to the new end. For example, row 7 with
    // only 5 lines left becomes row 4.
    if (target < 0 && row >= 0 && now.size() > 0)
        target = std::min(row, int(now.size()) - 1);
    if (target >= 0) {
        // The current row is restored either way. It is selected again only if it was selected
        // before, so an unselected current row stays unselected.
        lstRecords->selectionModel()->setCurrentIndex(m_model->index(target), selected
                                                          ? QItemSelectionModel::ClearAndSelect
                                                          : QItemSelectionModel::NoUpdate);
    }
    // The scroll offsets are written back last, so any scrolling caused by setting the current row
    // is undone.
    lstRecords->verticalScrollBar()->setValue(vertical);
    lstRecords->horizontalScrollBar()->setValue(horizontal);
}

QListView *ListPage::addSideColumn(const QString &objectName, QAbstractItemModel *model, int width,
                                   const QString &hint)
{
    const QRect place = lstRecords->geometry();
    auto *side = new QListView(this);
    side->setObjectName(objectName);
    // The column takes the list's left edge and full height. The list shrinks by the column width
    // plus a 2-pixel gap. For example, a list at x 16 with width 830 and a 40-wide column becomes
    // x 58 with width 788.
    side->setGeometry(place.x(), place.y(), width, place.height());
    lstRecords->setGeometry(place.x() + width + 2, place.y(), place.width() - width - 2, place.height());
    side->setModel(model);
    side->setUniformItemSizes(true);
    side->setFocusPolicy(Qt::NoFocus);
    side->setSelectionMode(QAbstractItemView::NoSelection);
    side->setEditTriggers(QAbstractItemView::NoEditTriggers);
    side->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // rows level with the list's
    // The bar is shown but disabled; it only takes the same space as the list's bar, not any
    // scrolling.
    side->horizontalScrollBar()->setEnabled(false);
    side->setToolTip(hint);
    // The two vertical bars drive each other. setValue with an unchanged value emits nothing, so
    // the pair does not loop. Rows map one to one, so the side model must have the same row count
    // and order as the lines.
    connect(lstRecords->verticalScrollBar(), &QScrollBar::valueChanged, side->verticalScrollBar(), &QScrollBar::setValue);
    connect(side->verticalScrollBar(), &QScrollBar::valueChanged, lstRecords->verticalScrollBar(), &QScrollBar::setValue);
    // The list may be reset after the column: the column follows once the list has its rows.
    connect(model, &QAbstractItemModel::modelReset, side, [this, side] {
        side->verticalScrollBar()->setValue(lstRecords->verticalScrollBar()->value());
    });
    // A click on the column moves the list's current row to the same row index and gives the list
    // the focus, since the column never takes focus.
    connect(side, &QListView::clicked, this, [this](const QModelIndex &index) {
        lstRecords->setCurrentIndex(m_model->index(index.row()));
        lstRecords->setFocus(Qt::MouseFocusReason);
    });
    // A double-click on the column chooses that row, just as a double-click on the list does.
    connect(side, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        lstRecords->setCurrentIndex(m_model->index(index.row()));
        chooseCurrent();
    });
    return side;
}

const LineList &ListPage::lines() const
{
    return m_model->lines();
}

void ListPage::showCount(bool on)
{
    lblTrovate->setVisible(on);
}

void ListPage::resetFind()
{
    // Forgetting the last search makes the next Trova a fresh search rather than a "find next".
    m_lastSearch.clear();
    txtTrova->clear();
    if (m_model->rowCount() > 0)
        lstRecords->setCurrentIndex(m_model->index(0));
}

void ListPage::btnTrovaClick()
{
    const LineList &lines = m_model->lines();
    if (lines.isEmpty()) {
        MessageDialog::plain(this, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // With no current or selected row, the search starts from the first line.
    if (!lstRecords->currentIndex().isValid() || !lstRecords->selectionModel()->hasSelection())
        lstRecords->setCurrentIndex(m_model->index(0));
    // The search text is lowered with lowerAscii before it is compared with the last search and
    // passed on.
    const QString search = text::lowerAscii(txtTrova->text());
    // The last argument tells findInList whether the text is the same as the previous click. The
    // search starts at the current row.
    const qsizetype found = findInList(lines, lstRecords->currentIndex().row(), search, search == m_lastSearch);
    if (found >= 0) {
        lstRecords->setCurrentIndex(m_model->index(int(found)));
        lstRecords->scrollTo(lstRecords->currentIndex(), QAbstractItemView::PositionAtCenter);
    }
    // The search is remembered even when nothing was found.
    m_lastSearch = search;
}

void ListPage::chooseCurrent()
{
    const QModelIndex current = lstRecords->currentIndex();
    // A current row that is not selected does not count as a choice, and the signal then carries
    // 0.
    const bool chosen = current.isValid() && lstRecords->selectionModel()->isSelected(current);
    emit cardChosen(chosen ? current.data(LineListModel::PositionRole).toLongLong() : 0);
}

bool ListPage::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click anywhere on the list takes the selected line, as does Enter on it.
    if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on a row makes it current first. A double-click on empty space still
        // chooses, using whatever row is current and selected.
        const QModelIndex at = lstRecords->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid())
            lstRecords->setCurrentIndex(at);
        chooseCurrent();
        // Consuming the event keeps the view's own double-click handling from running.
        return true;
    }
    if (watched == lstRecords && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Other keys go on to the view's normal handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
