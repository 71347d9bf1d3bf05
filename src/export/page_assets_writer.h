#pragma once
// "Export page assets" paints and encodes some two hundred pictures; done on the main thread
// that holds the window for seconds. The writer runs WritePageAssets on a worker thread of its
// own and reports the outcome on the thread that started it, one run at a time.
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "export/page_assets.h"

namespace kelmora {

class PageAssetsWriter : public QObject {
    Q_OBJECT
public:
    // Gives a picture's file bytes (empty: no picture). Called on the worker thread, so it must
    // not touch pixmaps, widgets or the application's objects.
    using Picture = std::function<QByteArray(const PageAsset&)>;

    explicit PageAssetsWriter(QObject* parent = nullptr);
    // A run still going paints no further picture (the rest are skipped) and is waited for;
    // nothing more is reported.
    ~PageAssetsWriter() override;

    // Starts writing the assets into `folder` (see WritePageAssets). False, and nothing
    // started, while a run is going.
    bool start(const QString& folder, bool overwrite, Picture picture);
    bool running() const { return thread_ != nullptr; }

Q_SIGNALS:
    // The run ended: every file written, kept or skipped, or the first that could not be written.
    void finished(const kelmora::AssetsOutcome& outcome);

private:
    struct Run {
        AssetsOutcome outcome;
        std::atomic<bool> stop{false};
    };
    void onThreadFinished();

    QThread* thread_ = nullptr;
    std::shared_ptr<Run> run_;
};

}  // namespace kelmora
