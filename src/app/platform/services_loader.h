#pragma once

#include "app/platform/services_module.h"

#include <QString>

#include <mutex>

// Loads the services module the first time one of its services is wanted, from any thread,
// once. A module that cannot be loaded leaves the program running: no sounds, and a print
// refused with a message that names the missing file.
class ServicesLoader {
public:
    explicit ServicesLoader(QString modulePath);
    ~ServicesLoader() = default;  // the module stays loaded: the sound client's thread may
                                  // still be winding down in its code
    ServicesLoader(const ServicesLoader&) = delete;
    ServicesLoader& operator=(const ServicesLoader&) = delete;

    // The module's services, or null when it could not be loaded (error() says why).
    const ServicesModule* services();
    QString error();

private:
    void load();

    const QString m_modulePath;
    std::once_flag m_once;  // what load() wrote is seen by every thread once it has passed
    void* m_handle = nullptr;
    const ServicesModule* m_services = nullptr;
    QString m_error;
};
