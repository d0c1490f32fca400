// A DLL built only for the Windows module tests: its one export answers with
// the address of a constant inside the DLL itself, so a test can ask which
// module file holds it.
namespace {
const int kMarker = 7;
}  // namespace

extern "C" __declspec(dllexport) const void* NorvaneTestModuleAddress() {
    return &kMarker;
}
