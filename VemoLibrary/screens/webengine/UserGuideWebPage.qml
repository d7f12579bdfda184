import QtQuick
import QtWebEngine
import Vemo.Theme
import Vemo.Screens

// The guide in a web engine (builds with VEMO_WITH_WEBENGINE). Only the guide and its anchors
// load here; every other link goes through the controller, which hands it to the system unless
// it names another local file. No page ever opens a window.
WebEngineView {
    id: view

    required property UserGuideController controller

    objectName: "userGuideWebView"
    url: controller.guideUrl
    backgroundColor: Theme.background

    onNavigationRequested: (request) => {
        if (!controller.decideNavigation(request.url))
            request.reject()
    }
    onNewWindowRequested: (request) => {
        if (controller.decideNavigation(request.requestedUrl))
            view.url = request.requestedUrl
    }
    onLoadingChanged: (loadingInfo) => {
        if (loadingInfo.status === WebEngineView.LoadSucceededStatus)
            controller.didFinishLoading()
    }
    onScrollPositionChanged: controller.didScroll(scrollPosition.y)

    Connections {
        target: view.controller
        function onJavaScriptRequested(script) {
            view.runJavaScript(script)
        }
    }
}
