#include "runtime/win32/win32_accessibility.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

namespace runtime::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x7A11;

// COM is loaded on the first request, like the dialog library: a start
// without a screen reader does not load it.
struct Com {
  using Initialize = HRESULT(WINAPI*)(void*, DWORD);
  using Uninitialize = void(WINAPI*)();
  using CreateInstance = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
  Initialize initialize = nullptr;
  Uninitialize uninitialize = nullptr;
  CreateInstance create_instance = nullptr;
};

const Com& TheCom() {
  static const Com com = [] {
    Com loaded;
    if (HMODULE library = LoadLibraryW(L"ole32.dll")) {
      const auto find = [&](const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(library, name));
      };
      loaded.initialize = reinterpret_cast<Com::Initialize>(find("CoInitializeEx"));
      loaded.uninitialize = reinterpret_cast<Com::Uninitialize>(find("CoUninitialize"));
      loaded.create_instance = reinterpret_cast<Com::CreateInstance>(find("CoCreateInstance"));
    }
    return loaded;
  }();
  return com;
}

bool Annotate(HWND control, const std::wstring& name) {
  const Com& com = TheCom();
  if (com.initialize == nullptr || com.uninitialize == nullptr || com.create_instance == nullptr) {
    return false;
  }
  const HRESULT initialized = com.initialize(nullptr, COINIT_APARTMENTTHREADED);
  IAccPropServices* services = nullptr;
  bool done =
      SUCCEEDED(com.create_instance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&services)));
  if (done) {
    done = SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                              CHILDID_SELF, PROPID_ACC_NAME, name.c_str()));
    services->Release();
  }
  if (SUCCEEDED(initialized)) com.uninitialize();
  return done;
}

LRESULT CALLBACK Subclass(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                          DWORD_PTR data) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 hands the pointer back as an integer
  auto* name = reinterpret_cast<std::wstring*>(data);
  if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == OBJID_CLIENT) {
    // Once annotated, the system's own object answers with the name.
    Annotate(control, *name);
    RemoveWindowSubclass(control, Subclass, id);
    delete name;
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, Subclass, id);
    delete name;
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

}  // namespace

void NameForScreenReaders(HWND control, std::wstring name) {
  auto* held = new std::wstring(std::move(name));
  if (!SetWindowSubclass(control, Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(held))) {
    delete held;
  }
}

}  // namespace runtime::win32
