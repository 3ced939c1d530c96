/*
 * Checks the undo history of memory images. restart sets the starting image and whether the file
 * already holds it, and record adds a named step only when the image changed. undo and redo return
 * the image to show, or null when there is none. The saved mark follows markSaved and is lost once
 * the steps it sits on are dropped. Each image differs only in one marked byte, so comparing
 * images shows which step is current.
 */
#include "model/EditHistory.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// An all-zero image with byte 100 set to mark, so two images compare equal exactly when their
// marks match.
MemoryImage imageMarked(std::uint8_t mark)
{
    MemoryImage image{};
    image[100] = mark;
    return image;
}

TEST(EditHistoryTest, UndoAndRedoWalkTheStepsAndNameThem)
{
    EditHistory history;
    history.restart(imageMarked(0), true);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undo(), nullptr);

    history.record("Edit TAG", imageMarked(1));
    history.record("Paste", imageMarked(2));
    EXPECT_EQ(history.undoName(), "Paste");
    EXPECT_EQ(history.redoName(), "");

    // undo returns the image before the undone step, here mark 1, and "Edit TAG" becomes the next
    // step to undo.
    ASSERT_NE(history.undo(), nullptr);
    EXPECT_EQ(history.undoName(), "Edit TAG");
    EXPECT_EQ(history.redoName(), "Paste");
    EXPECT_EQ(*history.undo(), imageMarked(0));
    EXPECT_TRUE(history.atSavedState());
    EXPECT_EQ(*history.redo(), imageMarked(1));
    EXPECT_FALSE(history.atSavedState());

    // A new action drops what could be redone.
    history.record("Edit Receive", imageMarked(3));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(*history.undo(), imageMarked(1));
}

TEST(EditHistoryTest, AnActionThatChangesNoByteIsNoStep)
{
    EditHistory history;
    history.restart(imageMarked(0), true);
    history.record("Paste", imageMarked(0));
    EXPECT_FALSE(history.canUndo());
}

TEST(EditHistoryTest, TheSavedStateFollowsSavesAndIsLostWithTheRedoSteps)
{
    EditHistory history;
    history.restart(imageMarked(0), false);  // an image the file does not hold
    EXPECT_FALSE(history.atSavedState());

    history.record("a", imageMarked(1));
    history.markSaved();
    history.record("b", imageMarked(2));
    // Undoing "b" returns to the image after "a", which was the one saved.
    history.undo();
    EXPECT_TRUE(history.atSavedState());
    history.undo();
    EXPECT_FALSE(history.atSavedState());

    // Saved at "a", stepped back before it, then a new action: "a" can no longer come back.
    history.record("c", imageMarked(3));
    history.undo();
    EXPECT_FALSE(history.atSavedState());
}

TEST(EditHistoryTest, KeepsTheNewestStepsUpToItsDepth)
{
    EditHistory history;
    history.restart(imageMarked(0), true);
    const int actions = static_cast<int>(EditHistory::kDepth) + 5;
    for (int i = 1; i <= actions; ++i)
        history.record("step", imageMarked(static_cast<std::uint8_t>(i)));

    int undone = 0;
    const MemoryImage* last = nullptr;
    while (const MemoryImage* image = history.undo()) {
        last = image;
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(EditHistory::kDepth));
    // Of kDepth + 5 actions only the newest kDepth can be undone, so the oldest image still
    // reachable is the one after action 5.
    EXPECT_EQ(*last, imageMarked(5));
    EXPECT_FALSE(history.atSavedState());  // the loaded state was forgotten
}

} // namespace
} // namespace kt57
