#pragma once
// Message boxes with one OK button, shown without an owner and modal for the whole program, but
// without a loop of their own: the run time's loop keeps running while one is open, and its
// dismissal arrives as box_dismissed.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/backend.h"
#include "platform/qt/message_outbox.h"

class QMessageBox;

namespace qtb {

class MessageBoxes {
public:
    explicit MessageBoxes(MessageOutbox& outbox) : outbox_(outbox) {}
    ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    int show(const platform::MessageBoxSpec& spec);

    // The box whose native window another program destroyed counts as dismissed.
    void destroyed_outside(std::uint32_t native_id);

    // Deletes the boxes dismissed since the last call. Called where none of their own handlers
    // can be running; Qt's deferred deletion would not run inside the run time's nested loops.
    void delete_dismissed();

private:
    MessageOutbox& outbox_;
    int next_id_ = 1;
    std::map<int, QMessageBox*> open_;
    std::vector<QMessageBox*> dismissed_;
};

}  // namespace qtb
