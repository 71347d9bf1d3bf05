#pragma once
namespace kelmora {
class ViewModel;
void RefreshReferenceTables(ViewModel& view);
}  // namespace kelmora
