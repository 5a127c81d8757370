// String resources of the toolkit's controls (OXToolkitStrings.rc, which
// every program linking the toolkit includes in its resources).
#pragma once

#define IDS_OXBM_DELETE 26531
#define IDS_OXBM_APPEARANCE 26532
#define IDS_OXBM_RECENTLYUSED 26533
#define IDS_OXBM_SEPARATORBEFORE 26534
#define IDS_OXBM_SEPARATORAFTER 26535

// The colour pop-up's buttons and its 40 colour names (26540 to 26579).
#define IDS_OXCP_DEFAULT 26536
#define IDS_OXCP_CUSTOM 26537
#define IDS_OXCP_FIRSTCOLOR 26540
#define IDS_OXCP_LASTCOLOR 26579

// The cool toolbar's customise menu (commands 32893 to 32898).
#define IDS_OXTB_DELETE 26585
#define IDS_OXTB_APPEARANCE 26586
#define IDS_OXTB_IMAGEONLY 26587
#define IDS_OXTB_IMAGEANDTEXT 26588
#define IDS_OXTB_SEPARATORBEFORE 26589
#define IDS_OXTB_SEPARATORAFTER 26590
