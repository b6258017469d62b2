/*
 * Opens the module, looks up its entry function and keeps the table that function returns. Both
 * public calls pass through the same single load, so either may come first, and a failed load is
 * not tried again.
 */
#include "app/platform/services_loader.h"

#include <dlfcn.h>

ServicesLoader::ServicesLoader(QString modulePath) : m_modulePath(std::move(modulePath))
{
}

const ServicesModule* ServicesLoader::services()
{
    std::call_once(m_once, [this] { load(); });
    return m_services;
}

QString ServicesLoader::error()
{
    services();
    return m_error;
}

void ServicesLoader::load()
{
    if (m_modulePath.isEmpty()) {
        m_error = QStringLiteral("не указан модуль звука и печати");
        return;
    }
    // RTLD_NOW makes an unresolved function fail here, where it can be reported, rather than at
    // its first call.
    m_handle = dlopen(m_modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        m_error = QString::fromLocal8Bit(dlerror());
        return;
    }
    using Entry = const ServicesModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(m_handle, servicesModuleEntry));
    if (entry == nullptr || entry() == nullptr) {
        m_error =
            QStringLiteral("%1: нет %2").arg(m_modulePath, QLatin1String(servicesModuleEntry));
        return;
    }
    m_services = entry();
}
