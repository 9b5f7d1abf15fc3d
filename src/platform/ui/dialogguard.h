#pragma once
// A pointer to a dialog service the holder does not own: it goes null when
// the service is destroyed, so a control or form whose host let its service go
// first asks through the default service instead of an object that is gone.

#include "dialogs.h"

#include <memory>

namespace orv {

class DialogServicePointer {
public:
    DialogServicePointer() = default;
    explicit DialogServicePointer(DialogService *service);

    // The service, or null when none was given or it has been destroyed.
    DialogService *get() const;
    // The service, or defaultDialogs() when get() is null.
    DialogService &operator*() const;

private:
    DialogService *m_service = nullptr;
    std::weak_ptr<const char> m_alive;
};

} // namespace orv
