#include "sample_service.h"

namespace kelmora::sample {
struct SampleService::Impl {};
SampleService::SampleService(SampleServiceOptions) : impl_(std::make_unique<Impl>()) {}
SampleService::~SampleService() = default;
int SampleService::start() { return -1; }
void SampleService::stop() {}
int SampleService::port() const { return -1; }
std::string SampleService::baseUrl() const { return {}; }
}  // namespace kelmora::sample
