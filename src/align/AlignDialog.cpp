/*
 * Builds and runs the alignment dialog: a channel panel with six read-only values of the chosen
 * channel, and groups of item rows where each row is either a typed edit or a value label with an
 * ADJ button. Every radio exchange goes through m_data, and after each one the widgets are
 * refilled from m_data's texts with showValue, showChannel and enableModeRows. The constructor
 * lays out all widgets and then calls start, which fills the channel list and tunes the radio
 * before the dialog is shown. OK, the close box and reject each end the dialog once, guarded by
 * m_ended, with end or abandon. An event filter on the edits, the ADJ buttons, OK and the channel
 * list makes Enter confirm a typed value or act as F4.
 */
#include "align/AlignDialog.h"

#include "align/AlignValueDialog.h"
#include "model/SettingsPage.h"
#include "model/Strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace kt57 {

namespace {

constexpr int kChannelListId = 2890;  // the channel list's control and help-line id
// The validator lets at most three digits, spaces, '+' or '-' be typed, for example "-12" or "+5",
// and refuses "1234" or any letter.
constexpr int kTypedCharacters = 3;
// The edit holds "Error" too, though no more than three characters can be typed into it.
constexpr int kTypedEditLength = 5;
// Labels and object names pair by index with m_channelValues and with the order of the texts in
// showChannel, so reordering one means reordering all three.
constexpr int kChannelValueCount = 6;
constexpr std::array<const char*, kChannelValueCount> kChannelLabels{
    "Band", "AM Step", "FM Step", "RX Frequency", "TX Frequency", "Split"};
constexpr std::array<const char*, kChannelValueCount> kChannelValueNames{
    "band", "amStep", "fmStep", "rxFrequency", "txFrequency", "split"};
// The items outside the AM and FM groups, in the order they are listed.
constexpr std::array<int, 10> kOtherItems{4, 5, 6, 10, 11, 7, 8, 9, 14, 15};

// Passes the length explicitly, so the view need not end in a null character.
QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The busy pointer while the radio is being talked to.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack; each instance pushes one and its destructor pops it,
    // so the pointer comes back even when a scope is left early, as in runSlider.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Both the main Return key and the keypad Enter count.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Wide enough for "000.000000" plus an 8-pixel margin, right-aligned like a number.
QLabel* valueLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000.000000")) + 8);
    return label;
}

} // namespace

// Order is label, value, edit, adjust; a typed row leaves value and adjust null and any other row
// leaves edit null, so callers check each pointer.
std::array<QWidget*, 4> CAlignDlg::Row::widgets() const
{
    return {label, value, edit, adjust};
}

CAlignDlg::CAlignDlg(QWidget* parent, ImageData& data, const AlignLink& link, Prompts& prompts)
    : QDialog(parent), m_data(data.table, data.image, link), m_prompts(prompts)
{
    setObjectName(QStringLiteral("alignment"));
    setWindowTitle(QStringLiteral("Alignment"));

    auto* channelPanel = new QGridLayout;
    buildChannelPanel(channelPanel);

    auto* squelch = new QVBoxLayout;
    squelch->addWidget(buildGroup(QStringLiteral("AM"), kAmRowItems));
    squelch->addWidget(buildGroup(QStringLiteral("FM"), kFmRowItems));
    squelch->addStretch();
    // A blank title keeps the frame level with the AM group's.
    auto* others = new QVBoxLayout;
    others->addWidget(buildGroup(QStringLiteral(" "), kOtherItems));
    others->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(channelPanel);
    columns->addSpacing(12);
    columns->addLayout(squelch);
    columns->addLayout(others);

    m_waiting = new QLabel(qText(stringText(str::NowLoading)), this);
    m_waiting->setObjectName(QStringLiteral("waiting"));
    m_waiting->setAlignment(Qt::AlignCenter);
    // Keeping its size while hidden stops the bottom row and the fixed-size dialog from moving
    // when the message appears.
    QSizePolicy keepPlace = m_waiting->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_waiting->setSizePolicy(keepPlace);
    m_waiting->hide();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    // Not a default button, so Enter does not press OK; the event filter turns Enter into F4
    // instead.
    ok->setAutoDefault(false);
    ok->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, &CAlignDlg::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_waiting, 1);
    bottom->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    start();
}

void CAlignDlg::buildChannelPanel(QGridLayout* layout)
{
    layout->addWidget(new QLabel(QStringLiteral("Channel No."), this), 0, 0);
    m_channel = new QComboBox(this);
    m_channel->setObjectName(QStringLiteral("channel"));
    m_channel->setToolTip(qText(helpLine(kChannelListId).help));
    m_channel->installEventFilter(this);
    layout->addWidget(m_channel, 0, 1);
    for (int i = 0; i < kChannelValueCount; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(kChannelLabels[i]), this), i + 1, 0);
        m_channelValues[i] = valueLabel(this, QString::fromLatin1(kChannelValueNames[i]));
        layout->addWidget(m_channelValues[i], i + 1, 1);
    }
    auto* caution = new QLabel(QStringLiteral("CAUTION!! \n   Turn to transmit automatically"), this);
    caution->setObjectName(QStringLiteral("caution"));
    QFont bold = caution->font();
    bold.setBold(true);
    caution->setFont(bold);
    layout->addWidget(caution, kChannelValueCount + 1, 0, 1, 2);
    layout->setRowStretch(kChannelValueCount + 2, 1);
    // The list is filled later in start under a signal blocker, so this connection fires only on
    // the user's choices.
    connect(m_channel, &QComboBox::currentIndexChanged, this, &CAlignDlg::changeChannel);
}

QGroupBox* CAlignDlg::buildGroup(const QString& title, std::span<const int> items)
{
    auto* group = new QGroupBox(title, this);
    auto* rows = new QGridLayout(group);
    for (int item : items)
        buildItemRow(rows, item);
    return group;
}

void CAlignDlg::buildItemRow(QGridLayout* layout, int item)
{
    const AlignItem& entry = kAlignItems[item];
    Row& row = m_rows[item];
    QWidget* parent = layout->parentWidget();
    const int line = layout->rowCount();
    row.label = new QLabel(QString::fromLatin1(entry.label), parent);
    layout->addWidget(row.label, line, 0);
    const QString id = QString::number(entry.valueId);
    // Typed items get a validated edit; every other action gets a value label and an ADJ button
    // that calls adjust with the item.
    if (entry.action == AlignAction::Typed) {
        row.edit = new QLineEdit(parent);
        row.edit->setObjectName(QStringLiteral("edit") + id);
        row.edit->setMaxLength(kTypedEditLength);
        // The validator is parented to the edit and deleted with it.
        row.edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9 +-]{0,%1}").arg(kTypedCharacters)), row.edit));
        row.edit->setAlignment(Qt::AlignRight);
        row.edit->setFixedWidth(row.edit->fontMetrics().horizontalAdvance(QStringLiteral("Error")) + 16);
        row.edit->installEventFilter(this);
        layout->addWidget(row.edit, line, 1, Qt::AlignRight);
    } else {
        row.value = valueLabel(parent, QStringLiteral("value") + id);
        row.value->setMinimumWidth(row.value->fontMetrics().horizontalAdvance(QStringLiteral("Error")) + 16);
        layout->addWidget(row.value, line, 1);
        row.adjust = new QPushButton(QStringLiteral("ADJ"), parent);
        row.adjust->setObjectName(QStringLiteral("adj") + QString::number(entry.adjustId));
        row.adjust->setAutoDefault(false);
        row.adjust->installEventFilter(this);
        connect(row.adjust, &QPushButton::clicked, this, [this, item] { adjust(item); });
        layout->addWidget(row.adjust, line, 2);
    }
    // Hidden items are still built and kept in m_rows, so showAllValues can still write to them,
    // but they can neither be seen nor used.
    if (entry.hidden) {
        for (QWidget* widget : row.widgets()) {
            if (widget) {
                widget->hide();
                widget->setEnabled(false);
            }
        }
    }
}

void CAlignDlg::start()
{
    {
        // Blocks currentIndexChanged while the list is filled and selected, so changeChannel is
        // not called once per added entry.
        const QSignalBlocker quiet(m_channel);
        for (int index : m_data.channels())
            m_channel->addItem(qText(alignChannelNumberText(index)));
        m_channel->setCurrentIndex(m_data.selection());
    }
    bool tuned = true;
    // With no channels nothing is tuned and tuned stays true, so no error prompt appears.
    if (!m_data.channels().empty()) {
        const WaitCursor busy;
        tuned = m_data.changeChannel(0);
    }
    showAllValues();
    enableModeRows();
    showChannel();
    if (!tuned)
        showChangeChannelError();
}

void CAlignDlg::changeChannel(int selection)
{
    // Shown before the blocking call; showWaiting repaints at once because the event loop does not
    // run until m_data returns.
    showWaiting(str::NowLoading);
    bool tuned = false;
    {
        const WaitCursor busy;
        tuned = m_data.changeChannel(selection);
    }
    // The error prompt comes only after the panel, values and rows are refreshed and the waiting
    // text is hidden.
    showChannel();
    showAllValues();
    enableModeRows();
    m_waiting->hide();
    if (!tuned)
        showChangeChannelError();
}

void CAlignDlg::showChangeChannelError()
{
    m_prompts.show(Message(str::ChangeChannelError, loadString(str::ChangeChannelError), Icon::Error,
                           Buttons::Ok, loadString(str::AlignmentCaption)));
}

void CAlignDlg::adjust(int item)
{
    // A slider item opens the slider dialog; any other ADJ item is measured once and its new value
    // shown.
    if (kAlignItems[item].action == AlignAction::Slider) {
        runSlider(item);
        return;
    }
    {
        const WaitCursor busy;
        m_data.measure(item);
    }
    showValue(item);
}

void CAlignDlg::runSlider(int item)
{
    {
        const WaitCursor busy;
        // If the live mode cannot start no slider opens and the value is not redrawn.
        if (!m_data.startLive(item))
            return;
    }
    const Row& row = m_rows[item];
    // The slider starts at the integer the row shows, clamped: a negative value starts at 0 and
    // one above kMaximum starts at kMaximum.
    const long long shown = leadingInteger(row.value->text().toStdString());
    CAlignValueDlg slider(this, QString::fromLatin1(kAlignItems[item].label),
                          static_cast<int>(std::clamp<long long>(shown, 0, AlignSliderValue::kMaximum)),
                          [this, item](int level) {
                              const WaitCursor busy;
                              return m_data.setLive(item, level);
                          });
    const bool chosen = slider.exec() == QDialog::Accepted;
    {
        const WaitCursor busy;
        // Only an accepted slider stores its value with finishLive; any other ending calls
        // cancelLive.
        if (chosen)
            m_data.finishLive(item, slider.value());
        else
            m_data.cancelLive(item);
    }
    showValue(item);
    row.adjust->setFocus();
}

void CAlignDlg::commitTyped(int item, bool byLeaving)
{
    QLineEdit* edit = m_rows[item].edit;
    // Cleared first, so a later Enter, double-click or focus-out on the same text does not commit
    // it a second time.
    edit->setModified(false);
    {
        const WaitCursor busy;
        m_data.commitText(item, edit->text().toStdString());
    }
    // Only commits made by leaving the edit, by focus-out or by OK, call markChanged; Enter and
    // double-click do not.
    if (byLeaving)
        m_data.markChanged();
    showValue(item);
}

// A value typed but not yet confirmed counts as confirmed when the dialog closes with OK.
void CAlignDlg::commitFocusedEdit()
{
    // typedItemOf gives -1 when focus is not in a value edit, and then nothing is committed.
    const int item = typedItemOf(focusWidget());
    if (item >= 0 && m_rows[item].edit->isModified())
        commitTyped(item, true);
}

void CAlignDlg::showValue(int item)
{
    const Row& row = m_rows[item];
    const QString text = qText(m_data.valueText(item));
    if (row.edit)
        row.edit->setText(text);
    else
        row.value->setText(text);
}

void CAlignDlg::showAllValues()
{
    // Covers hidden items as well.
    for (int item = 0; item < kAlignItemCount; ++item)
        showValue(item);
}

void CAlignDlg::showChannel()
{
    const AlignChannelTexts texts = alignChannelTexts(m_data.record(), m_data.unavailable());
    const std::array<const std::string*, kChannelValueCount> values{
        &texts.band, &texts.amStep, &texts.fmStep, &texts.rxFrequency, &texts.txFrequency, &texts.split};
    for (int i = 0; i < kChannelValueCount; ++i)
        m_channelValues[i]->setText(qText(*values[i]));
}

void CAlignDlg::enableModeRows()
{
    // Without channels record is never read and the rows keep their state.
    if (m_data.channels().empty())
        return;
    const int mode = m_data.record().mode;
    // Only AM and FM switch rows; in any other mode both groups stay as they were.
    if (mode != ModeAm && mode != ModeFm)
        return;
    const auto enableRow = [this](int item, bool enabled) {
        for (QWidget* widget : m_rows[item].widgets())
            if (widget)
                widget->setEnabled(enabled);
    };
    for (int item : kAmRowItems)
        enableRow(item, mode == ModeAm);
    for (int item : kFmRowItems)
        enableRow(item, mode == ModeFm);
}

void CAlignDlg::showWaiting(int stringId)
{
    m_waiting->setText(qText(stringText(stringId)));
    m_waiting->show();
    // An immediate repaint instead of a queued update, because the call that follows blocks the
    // event loop.
    m_waiting->repaint();
}

void CAlignDlg::accept()
{
    // A second call, such as a close after OK, does nothing, so end or abandon runs only once.
    if (m_ended)
        return;
    // Committed before m_ended is set; once it is set the event filter stops committing edits, so
    // focus changes while ending are ignored.
    commitFocusedEdit();
    m_ended = true;
    showWaiting(str::NowInitializing);
    {
        const WaitCursor busy;
        m_data.end();
    }
    QDialog::accept();
}

void CAlignDlg::reject()
{
    // Unlike accept, a pending typed value is not committed, and m_data is abandoned instead of
    // ended.
    if (m_ended)
        return;
    m_ended = true;
    {
        const WaitCursor busy;
        m_data.abandon();
    }
    QDialog::reject();
}

// The close box ends the dialog as OK does.
void CAlignDlg::closeEvent(QCloseEvent* event)
{
    // The close itself is refused; accept then closes the dialog after ending the link.
    event->ignore();
    accept();
}

// Rows without an edit hold a null pointer, which is checked before comparing.
int CAlignDlg::typedItemOf(const QObject* watched) const
{
    for (int item = 0; item < kAlignItemCount; ++item)
        if (m_rows[item].edit && m_rows[item].edit == watched)
            return item;
    return -1;
}

// Enter never closes the dialog: in a value edit it confirms the value, anywhere else it acts
// as F4 (which opens the channel list).
bool CAlignDlg::eventFilter(QObject* watched, QEvent* event)
{
    const int typed = typedItemOf(watched);
    // Enter or a double-click in a modified edit commits without marking a change; losing focus
    // commits and marks it.
    if (typed >= 0 && !m_ended) {
        const bool confirms = isEnter(event) || event->type() == QEvent::MouseButtonDblClick;
        if (confirms && m_rows[typed].edit->isModified())
            commitTyped(typed, false);
        else if (event->type() == QEvent::FocusOut && m_rows[typed].edit->isModified())
            commitTyped(typed, true);
        // Enter is swallowed here so it never reaches the dialog's own handling.
        if (isEnter(event))
            return true;
    } else if (isEnter(event)) {
        // The F4 press is sent to the widget that got Enter; after the dialog has ended, Enter in
        // an edit also takes this path.
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(watched, &f4);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kt57
