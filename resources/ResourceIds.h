/* Names and numbers of the skin resources of QvPanel.exe and QvTrayicon.exe.
   Included by the resource scripts (windres) and by C++, so only #define lines here.
   The pixels come from tools/skin/skin.py at build time; sizes are given beside each name. */
#ifndef QV_RESOURCE_IDS_H
#define QV_RESOURCE_IDS_H

/* Window outlines: custom resources of type "RGN", region data as ExtCreateRegion takes it.
   Found by name (FindResourceA matches names without regard to case). */
#define QV_RGN_TYPE "RGN"
#define QV_RGN_MAIN "BackGround"             /* TMainForm,      256 rects, (2, 1)-(305, 400) */
#define QV_RGN_OVERCLOCK "OverClockBackGrnd" /* TOverclockForm, 223 rects, (2, 4)-(243, 348) */
#define QV_RGN_VOLTAGE "VoltageBackGrnd"     /* TVoltForm,      173 rects, (3, 4)-(262, 198) */
#define QV_RGN_HWMONITOR "HWMonitorBackGrnd" /* THwMonitorForm, 266 rects, (2, 1)-(277, 395) */
#define QV_RGN_ABOUT "AboutBackGrnd"         /* TInfoForm,      156 rects, (1, 2)-(257, 199) */

/* Application icon of both programs: 16 x 16 and 32 x 32, each in 256 colours and in 32-bit
   colour with alpha. LoadIconA(instance, QV_ICON_MAIN). */
#define QV_ICON_MAIN "MAINICON"

/* Pictures, by number: custom resources of type "PACKEDDIB", each a 24-bit bottom-up DIB packed
   as the class library reads it (LoadPackedBitmap(instance, id), TImage::LoadFromResourceID). */

/* Window skins, each the size of its form's client area. */
#define IDB_MAIN_BK 100      /* MainBkImage,  308 x 400 */
#define IDB_OVERCLOCK_BK 101 /* OvClkBkImage, 245 x 350 */
#define IDB_VOLT_BK 102      /* TVoltForm Image1, 264 x 200 */
#define IDB_HWMONITOR_BK 103 /* THwMonitorForm Image1, 279 x 397 */
#define IDB_ABOUT_BK 104     /* TInfoForm Image1, 259 x 200 */

/* Main window's image buttons, 30 x 30 each: Up, Down, Disable. */
#define IDB_EXIT_UP 110           /* imgExitUp */
#define IDB_EXIT_DOWN 111         /* imgExitDown */
#define IDB_EXIT_DISABLE 112      /* imgExitDisable */
#define IDB_ABOUT_UP 113          /* imgAboutUp */
#define IDB_ABOUT_DOWN 114        /* imgAboutDown */
#define IDB_ABOUT_DISABLE 115     /* imgAboutDisable */
#define IDB_OVERCLK_UP 116        /* imgOverClkUp */
#define IDB_OVERCLK_DOWN 117      /* imgOverClkDown */
#define IDB_OVERCLK_DISABLE 118   /* imgOverClkDisable */
#define IDB_VOLT_UP 119           /* imgVoltUp */
#define IDB_VOLT_DOWN 120         /* imgVoltDown */
#define IDB_VOLT_DISABLE 121      /* imgVoltDisable */
#define IDB_HWMONITOR_UP 122      /* imgHwMonitorUp */
#define IDB_HWMONITOR_DOWN 123    /* imgHwMonitorDown */
#define IDB_HWMONITOR_DISABLE 124 /* imgHwMonitorDisable */

/* Over Clock panel's buttons: the four steps 35 x 22, the other four 35 x 35. */
#define IDB_DECRMORE_UP 130 /* imgDecrMoreUp (also on TOverClkMsgForm) */
#define IDB_DECRMORE_DOWN 131
#define IDB_DECRMORE_DISABLE 132
#define IDB_DECR_UP 133 /* imgDecrUp (also on TOverClkMsgForm) */
#define IDB_DECR_DOWN 134
#define IDB_DECR_DISABLE 135
#define IDB_INCR_UP 136 /* imgIncrUp (also on TOverClkMsgForm) */
#define IDB_INCR_DOWN 137
#define IDB_INCR_DISABLE 138
#define IDB_INCRMORE_UP 139 /* imgIncrMoreUp (also on TOverClkMsgForm) */
#define IDB_INCRMORE_DOWN 140
#define IDB_INCRMORE_DISABLE 141
#define IDB_AUTO_UP 142 /* imgAutoUp, 35 x 35 */
#define IDB_AUTO_DOWN 143
#define IDB_AUTO_DISABLE 144
#define IDB_VERIFY_UP 145 /* imgVerifyUp (also on TOverClkMsgForm) */
#define IDB_VERIFY_DOWN 146
#define IDB_VERIFY_DISABLE 147
#define IDB_RECOV_UP 148 /* imgRecovUp */
#define IDB_RECOV_DOWN 149
#define IDB_RECOV_DISABLE 150
#define IDB_RESET_UP 151 /* imgResetUp */
#define IDB_RESET_DOWN 152
#define IDB_RESET_DISABLE 153

/* Voltage panel's two-position switch, 20 x 20 each. */
#define IDB_YES_ON 160  /* imgYesOn */
#define IDB_YES_OFF 161 /* imgYesOff */
#define IDB_NO_ON 162   /* imgNoOn */
#define IDB_NO_OFF 163  /* imgNoOff */

#endif
