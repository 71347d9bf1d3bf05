#include "service/dispatcher.h"

namespace kelmora {

RequestDispatcher::RequestDispatcher(const Settings& settings, const LanguageTables& language,
                                     ViewModel& view, MessageSink& messages, QObject* parent)
    : QObject(parent), settings_(settings), language_(language), view_(view), messages_(messages) {}

RequestDispatcher::~RequestDispatcher() = default;

void RequestDispatcher::registerHandler(int kind, Handler handler) { handlers_[kind] = std::move(handler); }

void RequestDispatcher::StartRequest(const QString&, int, const QString&, const QString&) {}

void RequestDispatcher::RequestDone(const QString&, int, int, const QString&, const QString&) {}

}  // namespace kelmora
