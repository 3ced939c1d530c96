#pragma once
// The undo and redo history of the open image: the image as it stood after each user action
// (a few KiB each), with the name of that action ("Paste", "Edit TAG", "System Parameters").

#include "MemoryImage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kt57 {

class EditHistory {
public:
    // The actions kept; older ones are forgotten.
    static constexpr std::size_t kDepth = 200;

    // Forgets every action: `image` is where undo stops. `matchesFile` says whether it is what
    // the file holds (a load), so that undoing back to it clears the data-changed flag.
    void restart(const MemoryImage& image, bool matchesFile);
    // One user action left the image as `image`. Nothing to redo afterwards. An action that
    // changed no byte is not kept.
    void record(const std::string& name, const MemoryImage& image);
    // The image as it stands now is what the file holds (after a save).
    void markSaved();

    bool canUndo() const { return m_current > 0; }
    bool canRedo() const { return m_current + 1 < m_states.size(); }
    // The name of the action Undo takes back, or that Redo does again; empty when there is none.
    std::string undoName() const;
    std::string redoName() const;

    // Steps back or forward and returns the image to put in place; null when there is nothing.
    const MemoryImage* undo();
    const MemoryImage* redo();

    // Whether the image as it stands now is what the file holds.
    bool atSavedState() const { return m_saved == m_current; }

private:
    struct State {
        std::string name;  // the action that led here; empty for the first state
        MemoryImage image;
    };

    std::vector<State> m_states;
    std::size_t m_current = 0;
    std::optional<std::size_t> m_saved;
};

} // namespace kt57
