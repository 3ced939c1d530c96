/*
 * Builds the Import CSV dialog and reports the person's choice through fileName() and start(). The
 * dialog has a file row with a Browse button, two radio choices for where the rows go, and a group
 * combo and channel spin box for the second choice. updateControls() runs on every change of the
 * file text, the radio choice or the group. It enables the group and channel only for the "from"
 * choice, limits the channel to the chosen group's size, and enables Import only while the file
 * box holds something. start() turns the choice into one channel number, or nullopt when the rows
 * go by their Location.
 */
#include "ImportCsvDialog.h"

#include "editor/ChannelCellText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kt57 {
namespace {

const char* const kCsvFilter = "CSV channel lists (*.csv);;All files (*)";

} // namespace

ImportCsvDialog::ImportCsvDialog(QWidget* parent)
    : QDialog(parent),
      m_file(new QLineEdit),
      m_byLocation(new QRadioButton(tr("To the channel each row's &Location names"))),
      m_fromChannel(new QRadioButton(tr("One after another, &from"))),
      m_group(new QComboBox),
      m_channel(new QSpinBox)
{
    setObjectName(QStringLiteral("importCsvDialog"));
    setWindowTitle(tr("Import CSV"));
    m_file->setObjectName(QStringLiteral("file"));
    m_byLocation->setObjectName(QStringLiteral("byLocation"));
    m_fromChannel->setObjectName(QStringLiteral("fromChannel"));
    m_group->setObjectName(QStringLiteral("group"));
    m_channel->setObjectName(QStringLiteral("channel"));

    auto* browse = new QPushButton(tr("&Browse..."));
    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(tr("Channel &list:"));
    fileLabel->setBuddy(m_file);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);

    // The combo's index is the group number; start() and updateControls() use it to index
    // kGroupStart and kGroupSize.
    for (int group = 0; group < kGroupCount; ++group)
        m_group->addItem(QString::fromStdString(groupName(group)));
    auto* channelLabel = new QLabel(tr("channel"));
    channelLabel->setBuddy(m_channel);
    auto* fromRow = new QHBoxLayout;
    fromRow->addWidget(m_fromChannel);
    fromRow->addWidget(m_group);
    fromRow->addWidget(channelLabel);
    fromRow->addWidget(m_channel);
    fromRow->addStretch(1);
    // By Location is the default, so start() returns nullopt unless the person picks the other
    // choice.
    m_byLocation->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The OK button is kept so updateControls() can enable it; it carries the Import label.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("Import"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(new QLabel(tr("Put the rows:")));
    layout->addWidget(m_byLocation);
    layout->addLayout(fromRow);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ImportCsvDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_file, &QLineEdit::textChanged, this, &ImportCsvDialog::updateControls);
    connect(m_fromChannel, &QRadioButton::toggled, this, &ImportCsvDialog::updateControls);
    connect(m_group, &QComboBox::currentIndexChanged, this, &ImportCsvDialog::updateControls);
    // Called once here so the first state is right before any signal fires: group and channel are
    // disabled, and Import is disabled while the file box is empty.
    updateControls();
}

QString ImportCsvDialog::fileName() const
{
    return m_file->text();
}

ImportStart ImportCsvDialog::start() const
{
    // nullopt means each row goes to the channel its Location names.
    if (!m_fromChannel->isChecked())
        return std::nullopt;
    // The spin box counts from 1 within a group, while the result is counted from the group's
    // start. For example, a start of 100 with channel 3 gives 100 + 3 - 1 = 102.
    return kGroupStart[static_cast<std::size_t>(m_group->currentIndex())] + m_channel->value() - 1;
}

void ImportCsvDialog::browse()
{
    QFileDialog dialog(this, tr("Import CSV"));
    dialog.setObjectName(QStringLiteral("importCsvFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromLatin1(kCsvFilter));
    // Only an accepted dialog with a selected file replaces the text; Cancel keeps whatever was
    // typed.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_file->setText(dialog.selectedFiles().constFirst());
}

void ImportCsvDialog::updateControls()
{
    const bool from = m_fromChannel->isChecked();
    m_group->setEnabled(from);
    m_channel->setEnabled(from);
    // currentIndex is -1 while the combo has no selection, so it is clamped to 0 before indexing
    // kGroupSize. setRange also pulls a value above the new group's size down to that size.
    m_channel->setRange(1, kGroupSize[static_cast<std::size_t>(std::max(0, m_group->currentIndex()))]);
    // A blank or whitespace-only name keeps Import disabled; whether the file exists is not
    // checked here.
    m_ok->setEnabled(!m_file->text().trimmed().isEmpty());
}

} // namespace kt57
