/*
 * Each of the thirteen getters of the `VemoLinks` singleton forwards to the Links function of the
 * same name. QML and C++ callers therefore get one value for each link.
 */
#include "VemoLibrary/theme/LinkConstants.h"

#include "VemoLibrary/model/Links.h"

namespace vemo {

// Static, so C++ can read a link without an instance of the singleton.
QUrl LinkConstants::tutorials() {
    return Links::tutorials();
}
QUrl LinkConstants::changelog() {
    return Links::changelog();
}
QUrl LinkConstants::faqPage() {
    return Links::faqPage();
}
QUrl LinkConstants::submitFeedback() {
    return Links::submitFeedback();
}
QUrl LinkConstants::contactForm() {
    return Links::contactForm();
}
QUrl LinkConstants::tovrinOnX() {
    return Links::tovrinOnX();
}
QUrl LinkConstants::tovrinOnInstagram() {
    return Links::tovrinOnInstagram();
}
QUrl LinkConstants::tovrinOnYoutube() {
    return Links::tovrinOnYoutube();
}
QUrl LinkConstants::tovrinOnThreads() {
    return Links::tovrinOnThreads();
}
// Nothing here checks a URL: whatever Links returns, an empty QUrl included, is passed on
// unchanged.
QUrl LinkConstants::appStoreReview() {
    return Links::appStoreReview();
}
QUrl LinkConstants::testFlightInvite() {
    return Links::testFlightInvite();
}
QUrl LinkConstants::artistPresets() {
    return Links::artistPresets();
}
QUrl LinkConstants::artistThemes() {
    return Links::artistThemes();
}

} // namespace vemo
