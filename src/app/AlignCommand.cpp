#include "app/AlignCommand.h"

#include "align/AlignDialog.h"
#include "app/TransferDialog.h"
#include "link/AlignData.h"
#include "link/Delay.h"

namespace kt57 {

void runAlignCommand(QWidget* parent, AppContext& app, const std::function<void()>& refreshView)
{
    ImageData& data = app.document.data();
    if (data.table.currentGroup == GroupWeather || usableAlignChannels(data.table).empty())
        return;

    runTransferCommand(parent, TransferKind::AlignEntry, app, [&](TransferSession& session, bool completed) {
        // The radio's bytes are in the image once the read succeeded, even if the radio did not
        // take alignment mode: the views show them from here on.
        refreshView();
        SleepDelay delay;
        const AlignLink link{session.port(), delay};
        if (!session.alignmentReached())
            return;
        if (!completed) {
            // Cancelled just as the radio took alignment mode: it must not stay there.
            LeaveAlignmentMode(link);
            return;
        }
        {
            CAlignDlg dialog(parent, data, link, app.prompts);
            dialog.exec();
        }
        unpackImage(data);
        refreshView();
    });
    // What was read and stored is one step; an image the command left as it was records nothing.
    app.document.recordEdit("Alignment");
}

} // namespace kt57
