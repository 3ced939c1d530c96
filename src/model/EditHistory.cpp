/*
 * Keeps one whole image per recorded action in m_states, with m_current marking the image now in
 * place and m_saved the index, if any, that matches the file. record() cuts any redo tail,
 * appends, and drops the oldest state once the list grows past kDepth + 1, shifting both indices.
 * undo() and redo() only move m_current and return a pointer into m_states, which a later record()
 * or restart() can invalidate.
 */
#include "EditHistory.h"

namespace kt57 {

void EditHistory::restart(const MemoryImage& image, bool matchesFile)
{
    m_states.assign(1, State{{}, image});
    m_current = 0;
    m_saved = matchesFile ? std::optional<std::size_t>(0) : std::nullopt;
}

void EditHistory::record(const std::string& name, const MemoryImage& image)
{
    // A record before any restart starts the history with this image, not marked as matching the
    // file.
    if (m_states.empty()) {
        restart(image, false);
        return;
    }
    if (m_states[m_current].image == image)
        return;
    // Cutting the tail first means a new action taken after some undos forgets the actions undone.
    m_states.resize(m_current + 1);
    // A saved index inside the cut tail no longer exists, so no state matches the file.
    if (m_saved && *m_saved > m_current)
        m_saved.reset();
    m_states.push_back(State{name, image});
    ++m_current;
    // With kDepth 200 at most 201 states stay: the oldest goes, every index drops by one, and a
    // saved state 0 falls off with it.
    if (m_states.size() > kDepth + 1) {
        m_states.erase(m_states.begin());
        --m_current;
        if (m_saved)
            m_saved = *m_saved == 0 ? std::nullopt : std::optional<std::size_t>(*m_saved - 1);
    }
}

void EditHistory::markSaved()
{
    m_saved = m_current;
}

std::string EditHistory::undoName() const
{
    return canUndo() ? m_states[m_current].name : std::string();
}

std::string EditHistory::redoName() const
{
    return canRedo() ? m_states[m_current + 1].name : std::string();
}

const MemoryImage* EditHistory::undo()
{
    if (!canUndo())
        return nullptr;
    return &m_states[--m_current].image;
}

const MemoryImage* EditHistory::redo()
{
    if (!canRedo())
        return nullptr;
    return &m_states[++m_current].image;
}

} // namespace kt57
