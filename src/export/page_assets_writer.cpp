/*
 * Runs WritePageAssets on a worker thread and reports its outcome back on the object's own thread.
 * The shared Run carries the stop flag in and the outcome out, while a non-null thread_ blocks a
 * second start until onThreadFinished clears it.
 */
#include "export/page_assets_writer.h"

namespace kelmora {

PageAssetsWriter::PageAssetsWriter(QObject* parent) : QObject(parent) {}

PageAssetsWriter::~PageAssetsWriter() {
    if (!thread_) return;
    run_->stop.store(true);
    thread_->wait();
    delete thread_;
}

bool PageAssetsWriter::start(const QString& folder, bool overwrite, Picture picture) {
    if (running()) return false;
    auto run = std::make_shared<Run>();
    run_ = run;
    thread_ = QThread::create([run, folder, overwrite, picture = std::move(picture)] {
        run->outcome = WritePageAssets(folder, overwrite, [&](const PageAsset& a) {
            return run->stop.load() || !picture ? QByteArray() : picture(a);
        });
    });
    // The thread object lives on this thread, so its end is handled here, after the worker's
    // last write.
    connect(thread_, &QThread::finished, this, &PageAssetsWriter::onThreadFinished);
    thread_->start();
    return true;
}

void PageAssetsWriter::onThreadFinished() {
    if (!thread_) return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    // Copied out and cleared before the signal, so a slot on finished can call start again at
    // once.
    const AssetsOutcome outcome = run_->outcome;
    run_.reset();
    Q_EMIT finished(outcome);
}

}  // namespace kelmora
