#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;

namespace tovix {

// Three coloured bands under a slider (red, yellow, green) that mark the
// low, doubtful and comfortable ranges. Each band is placed as designed in
// twips on the frame; the widget stretches the designed span over its own
// width, so the bands line up with the slider above them.
class SliderBands : public QWidget {
    Q_OBJECT
  public:
    struct Band {
        int left = 0;  // twips
        int width = 0;
        QColor colour;
        QString toolTip;
    };

    SliderBands(const std::array<Band, 3>& bands, int heightPixels, QWidget* parent = nullptr);

    std::array<QLabel*, 3> labels{};

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::array<Band, 3> bands_;
};

}  // namespace tovix
