#include "services/services.h"

namespace quendrix {

namespace {
Services& installedServices() {
    static Services current;
    return current;
}
}  // namespace

Services& services() {
    return installedServices();
}

void installServices(const Services& installed) {
    installedServices() = installed;
}

}  // namespace quendrix
