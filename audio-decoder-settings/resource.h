// Resource identifiers of adecconf, shared by the resource script and the code.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_AUDIODECODERSETTINGS_DIALOG 102
#define IDR_MAINFRAME 128

// The about box's entry in the system menu (a system command id: its low
// four bits are free for the system).
#define IDM_ABOUTBOX 0x0010

#define IDC_SAMPLE_PCM16 1000
#define IDC_SAMPLE_PCM24 1001
#define IDC_SAMPLE_PCM32 1002
#define IDC_SAMPLE_FLOAT 1003
#define IDC_NORMALIZE 1004
#define IDC_BOOST 1005
#define IDC_AC3_SPEAKERS 1006
#define IDC_AC3_SPDIF 1007
#define IDC_AC3_LAYOUT 1008
#define IDC_AC3_LFE 1009
#define IDC_AC3_DYNAMIC_RANGE 1010
#define IDC_DTS_SPEAKERS 1011
#define IDC_DTS_SPDIF 1012
#define IDC_DTS_LAYOUT 1013
#define IDC_DTS_LFE 1014
#define IDC_AAC_DOWNMIX 1015
