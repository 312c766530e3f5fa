#include "runtime/win32/win32_accessibility.h"

#include <initguid.h>
#include <oleacc.h>

namespace runtime::win32 {
namespace {

// What a named control keeps until it is first asked: its name, and the
// control class's own procedure, which every message goes on to.
struct Named {
  std::wstring name;
  WNDPROC control_procedure;
};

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

// Resolved once and kept: the library is not freed, so the pointers stay valid. If it or a
// function is missing, the pointer stays null and Annotate gives up.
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
  // This fails if the thread already uses COM in another mode; the service can still be created
  // then, so the result only decides whether to uninitialize below.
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

LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 keeps it as an integer
  auto* named = reinterpret_cast<Named*>(GetWindowLongPtrW(control, GWLP_USERDATA));
  const WNDPROC control_procedure = named->control_procedure;
  if ((message == WM_GETOBJECT && static_cast<LONG>(lparam) == OBJID_CLIENT) ||
      message == WM_NCDESTROY) {
    // Once annotated, the system's own object answers with the name.
    if (message == WM_GETOBJECT) Annotate(control, named->name);
    // Nothing else has replaced the procedure since (the backend alone
    // does): the control's own comes back.
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control_procedure));
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    delete named;
  }
  return CallWindowProcW(control_procedure, control, message, wparam, lparam);
}

}  // namespace

// The window procedure is replaced, not chained with SetWindowSubclass,
// which looks its data up in the window's properties on every message (a
// round trip to the server under Wine, for each paint of each button).
void NameForScreenReaders(HWND control, std::wstring name) {
  auto* named = new Named{std::move(name), nullptr};
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(named));
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 keeps it as an integer
  named->control_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
}

}  // namespace runtime::win32
