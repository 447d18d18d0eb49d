"""Win32 constants the tests send, post or compare, as the Windows headers define them."""

# Window messages.
WM_NULL = 0x0000
WM_DESTROY = 0x0002
WM_CLOSE = 0x0010
WM_DISPLAYCHANGE = 0x007E
WM_SYSCOMMAND = 0x0112
WM_APP = 0x8000

# WM_SYSCOMMAND's commands.
SC_SCREENSAVE = 0xF140

# Window styles.
WS_POPUP = 0x80000000
WS_VISIBLE = 0x10000000
WS_DISABLED = 0x08000000
WS_CLIPSIBLINGS = 0x04000000
WS_CLIPCHILDREN = 0x02000000

# Extended window styles.
WS_EX_TOPMOST = 0x00000008
WS_EX_APPWINDOW = 0x00040000

# GetAwarenessFromDpiAwarenessContext's answers.
DPI_AWARENESS_PER_MONITOR_AWARE = 2
