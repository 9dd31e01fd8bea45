#pragma once

#include "framework/Controls.h"
#include "framework/Dialog.h"

#include <cstdint>

namespace quor::adecconf {

// The program's one window: shows the decoder filter's seven settings from
// its registry key and writes all seven back on OK. Cancel writes nothing.
// No control changes another.
class CAudioDecoderSettingsDlg : public framework::CDialog {
public:
    explicit CAudioDecoderSettingsDlg(HWND owner = nullptr);

protected:
    BOOL onInitDialog() override;
    void onOK() override;
    bool onSysCommand(UINT id, LPARAM lParam) override;
    bool onPaint() override;
    HICON onQueryDragIcon() override;
    void doDataExchange(framework::CDataExchange& exchange) override;

private:
    void addAboutToSystemMenu();
    void showStoredSettings();

    HICON icon_;
    // The dialog state, exchanged with the controls (doDataExchange).
    std::int32_t sampleFormat_ = 0;
    std::int32_t normalize_ = 0;
    std::int32_t boost_ = 0;
    framework::CSliderCtrl boostSlider_;
    std::int32_t ac3Output_ = 0;
    framework::CComboBox ac3Combo_;
    std::int32_t ac3Lfe_ = 0;
    std::int32_t ac3DynamicRange_ = 0;
    std::int32_t dtsOutput_ = 0;
    framework::CComboBox dtsCombo_;
    std::int32_t dtsLfe_ = 0;
    std::int32_t aacDownmix_ = 0;
    std::int32_t ac3ListPosition_ = 0;
    std::int32_t dtsListPosition_ = 0;
};

} // namespace quor::adecconf
