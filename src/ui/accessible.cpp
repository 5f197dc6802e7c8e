// The objects accessibility tools read of the alert window and of the dialogs' labelled
// controls: each wraps the system's standard object of its window and answers the name,
// description, role and keyboard shortcut itself where the standard one has no words (clocks
// of digits, lines without labels, a list whose label the system does not find) or, as Wine's,
// says "client" for every control. And the events: the alert, the focus after it, the clocks.
#include "accessible.h"
#include "alert_window.h"
#include "spoken_plain.h"
#include "../../resources/ids.h"
#include "../controller/screen.h"
#include <oleacc.h>

namespace {

enum { SPOKEN_SIZE = 512 };

// A COM object must be a class with virtual functions; everything it does not answer itself
// goes to the standard object, which keeps the window's place among its parent and children.
// A control with a `label` says the label's words; the alert's windows say the alert's.
class SpokenObject : public IAccessible {
public:
    SpokenObject(HWND window, HWND label, IAccessible* standard)
        : references(1), window(window), label(label), id(GetDlgCtrlID(window)), standard(standard)
    {
        if (window == AlertWindow)
            id = 0;
    }

    // IUnknown: another interface the standard object has (IEnumVARIANT for the children,
    // IOleWindow for the window) is its own.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return standard->QueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&references); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG left = InterlockedDecrement(&references);
        if (left == 0) {
            standard->Release();
            delete this;
        }
        return left;
    }

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return standard->GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard->GetTypeInfo(index, locale, info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argument) override
    {
        return standard->Invoke(member, iid, locale, flags, params, result, exception, argument);
    }

    // IAccessible: what this object answers for itself, CHILDID_SELF only.
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override
    {
        wchar_t text[SPOKEN_SIZE];
        if (Self(child) && name && Name(text))
            return Answer(text, name);
        return standard->get_accName(child, name);
    }
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override
    {
        wchar_t text[SPOKEN_SIZE];
        if (Self(child) && description && !label && SpokenDescription(id, text, SPOKEN_SIZE))
            return Answer(text, description);
        return standard->get_accDescription(child, description);
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        wchar_t text[SPOKEN_SIZE];
        if (Self(child) && shortcut && Shortcut(text))
            return Answer(text, shortcut);
        return standard->get_accKeyboardShortcut(child, shortcut);
    }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override
    {
        const LONG spoken = Self(child) && role && !label ? SpokenRole(window, id) : 0;
        if (!spoken)
            return standard->get_accRole(child, role);
        VariantInit(role);
        role->vt = VT_I4;
        role->lVal = spoken;
        return S_OK;
    }

    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT result = standard->get_accState(child, state);
        if (result == S_OK && Self(child) && state->vt == VT_I4 && !label && SpokenHidden(window, id))
            state->lVal |= STATE_SYSTEM_INVISIBLE;
        return result;
    }

    // IAccessible: the standard object's answers.
    STDMETHODIMP get_accParent(IDispatch** parent) override { return standard->get_accParent(parent); }
    STDMETHODIMP get_accChildCount(LONG* count) override { return standard->get_accChildCount(count); }
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override
    {
        return standard->get_accChild(child, dispatch);
    }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override { return standard->get_accValue(child, value); }
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override { return standard->get_accHelp(child, help); }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return standard->get_accHelpTopic(file, child, topic);
    }
    STDMETHODIMP get_accFocus(VARIANT* focus) override { return standard->get_accFocus(focus); }
    STDMETHODIMP get_accSelection(VARIANT* selection) override { return standard->get_accSelection(selection); }
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard->get_accDefaultAction(child, action);
    }
    STDMETHODIMP accSelect(LONG flags, VARIANT child) override { return standard->accSelect(flags, child); }
    STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return standard->accLocation(left, top, width, height, child);
    }
    STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return standard->accNavigate(direction, start, end);
    }
    STDMETHODIMP accHitTest(LONG left, LONG top, VARIANT* child) override
    {
        return standard->accHitTest(left, top, child);
    }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override { return standard->accDoDefaultAction(child); }
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override { return standard->put_accName(child, name); }
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override { return standard->put_accValue(child, value); }

private:
    virtual ~SpokenObject() = default;
    bool Name(wchar_t (&text)[SPOKEN_SIZE]) const
    {
        if (!label)
            return SpokenName(window, id, text, SPOKEN_SIZE);
        wchar_t words[SPOKEN_SIZE];
        GetWindowTextW(label, words, SPOKEN_SIZE);
        LabelName(text, SPOKEN_SIZE, words);
        return true;
    }
    bool Shortcut(wchar_t (&text)[SPOKEN_SIZE]) const
    {
        if (!label)
            return SpokenShortcut(window, id, text, SPOKEN_SIZE);
        wchar_t words[SPOKEN_SIZE];
        GetWindowTextW(label, words, SPOKEN_SIZE);
        return ShortcutOfText(words, text, SPOKEN_SIZE);
    }
    static bool Self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    static HRESULT Answer(const wchar_t* text, BSTR* out)
    {
        *out = SysAllocString(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    LONG references;
    HWND window;
    HWND label;
    int id;
    IAccessible* standard;
};

// The label a dialog's control is named after, kept in a property of the control.
const wchar_t LabelProperty[] = L"MohAccessibleLabel";

// The standard object is made directly: CreateStdAccessibleObject sends no WM_GETOBJECT, so
// this does not come back here.
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    HWND label = reinterpret_cast<HWND>(GetPropW(window, LabelProperty));
    SpokenObject* object = new SpokenObject(window, label, standard);
    const LRESULT result = LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object));
    object->Release();
    // An object that cannot be handed over (a failure comes back negative) leaves the answer
    // to the system's own object, which at least reads the texts as they are.
    return result > 0 ? result : 0;
}

// The procedure each window had before; kept in a property of the window.
const wchar_t PreviousProcedure[] = L"MohAccessiblePrevious";

// Put in front of a window's procedure: the controls' in Unicode, so that a wide text sent to
// them arrives wide (an ANSI procedure in front, as comctl32's subclassing puts there under
// Wine, would take the caller's name through the code page and lose the letters it lacks);
// the dialog's in its own character set, which the dialog manager's handling rests on.
LRESULT CALLBACK AccessibleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropW(window, PreviousProcedure));
    const bool unicode = IsWindowUnicode(window) != FALSE;
    if (message == WM_GETOBJECT) {
        if (LRESULT result = AnswerGetObject(window, wParam, lParam))
            return result;
    } else if (message == WM_NCDESTROY && previous) {
        RemovePropW(window, PreviousProcedure);
        RemovePropW(window, LabelProperty);
        if (unicode)
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        else
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    if (!previous)
        return unicode ? DefWindowProcW(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
    return unicode ? CallWindowProcW(previous, window, message, wParam, lParam)
                   : CallWindowProcA(previous, window, message, wParam, lParam);
}

void PutInFront(HWND window, bool unicode)
{
    if (GetPropW(window, PreviousProcedure))
        return;
    const LONG_PTR procedure = reinterpret_cast<LONG_PTR>(AccessibleProcedure);
    const LONG_PTR previous = unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, procedure)
                                      : SetWindowLongPtrA(window, GWLP_WNDPROC, procedure);
    SetPropW(window, PreviousProcedure, reinterpret_cast<HANDLE>(previous));
}

// The style bit and the window's own visibility: a clock the layout has hidden, or one on a
// hidden alert, tells nobody anything.
bool Shown(HWND control)
{
    return control && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) && IsWindowVisible(AlertWindow);
}

bool IsOfClass(HWND window, const wchar_t* name)
{
    wchar_t className[32] = L"";
    GetClassNameW(window, className, 32);
    return lstrcmpiW(className, name) == 0;
}

} // namespace

void NameAfterLabels(HWND dialog)
{
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        HWND label = GetWindow(control, GW_HWNDPREV);
        if (!label || IsOfClass(control, L"Button") || IsOfClass(control, L"Static"))
            continue;
        SetPropW(control, LabelProperty, label);
        PutInFront(control, IsWindowUnicode(control) != FALSE);
    }
}

bool ShortcutOfText(const wchar_t* text, wchar_t* out, size_t capacity)
{
    wchar_t key[2] = {AccessKey(text), 0};
    if (!key[0] || capacity < 6)
        return false;
    CharUpperW(key);
    const wchar_t* values[] = {key};
    FillIn(out, capacity, L"Alt+%s", values, 1);
    return true;
}

void MakeAlertAccessible(HWND window)
{
    PutInFront(window, IsWindowUnicode(window) != FALSE);
    for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        PutInFront(control, true);
}

void AnnounceAlert()
{
    if (AlertWindow && IsWindowVisible(AlertWindow))
        NotifyWinEvent(EVENT_SYSTEM_ALERT, AlertWindow, OBJID_CLIENT, CHILDID_SELF);
}

void AnnounceFocus()
{
    HWND focus = AlertWindow ? GetFocus() : nullptr;
    if (focus && IsChild(AlertWindow, focus))
        NotifyWinEvent(EVENT_OBJECT_FOCUS, focus, OBJID_CLIENT, CHILDID_SELF);
}

void AnnounceClockTick(int id, int32_t seconds)
{
    if (!AlertWindow)
        return;
    HWND clock = GetDlgItem(AlertWindow, id);
    // Wine raises nothing when a static's text changes, and digits are no words anyway.
    if (ClockAnnounces(seconds) && Shown(clock))
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, clock, OBJID_CLIENT, CHILDID_SELF);
}
