/*
 * Renders the critical-interburden chart into a QImage and shows it in a fixed-size window with
 * Save, Print, Copy and Close commands. DrawCriticalInterburdenPlot paints each bar from
 * CritPlotBars as three coloured zones, two boundary lines with labels, a star marker and a case
 * label. It draws at full size, or again at a smaller scale when SetScale asks. The window keeps
 * the full-size picture and the size of its frame and menus, so scaling only resizes the label and
 * the window around it. Copy, Save and Print all work from a grab of the central widget, not from
 * the stored image.
 */
#include "results/CriticalInterburdenPlot.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPolygonF>
#include <QVBoxLayout>
#include <algorithm>

#include "core/messages.h"
#include "core/safefile.h"
#include "forms/help_topics.h"
#include "forms/print_output.h"
#include "forms/window_placement.h"
#include "plan/WindowCapture.h"
#include "results/ResultsWindow.h"
#include "widgets/FormHelpers.h"
#include "widgets/QtFileDialogs.h"

namespace kesp {

namespace {

// The four-pointed star of the marker, its points at the corners of a 20 x 20 square.
void DrawMarker(QPainter& p, float x, float y) {
    // Eight vertices alternate outer corners at (±10, ±10) with inner points 5 pixels from the
    // centre on an axis, so the polygon is a concave four-pointed star.
    const float v[8][2] = {{x + 10, y + 10}, {x, y + 5}, {x - 10, y + 10}, {x - 5, y},
                           {x - 10, y - 10}, {x, y - 5}, {x + 10, y - 10}, {x + 5, y}};
    QPolygonF star;
    // Vertices are rounded to whole pixels; for example, a marker x of 212.6 puts the right-hand
    // tips at 223.
    for (const auto& pt : v) star << QPointF(std::round(pt[0]), std::round(pt[1]));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(star, Qt::OddEvenFill);
}

// Text with its top-left corner at (x, y).
void TextAt(QPainter& p, int x, int y, const std::string& text) {
    // QPainter places text on its baseline, so the font's ascent is added to make y the top edge.
    p.drawText(QPointF(x, y + p.fontMetrics().ascent()), QString::fromStdString(text));
}

void DrawBar(QPainter& p, const CritPlotBar& bar) {
    using namespace CritPlot;
    const int y0 = bar.top;
    const QColor zones[3] = {QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
    // The zones run green, yellow, red from left to right, each ZoneWidth wide and outlined in
    // one-pixel black.
    for (int i = 0; i < 3; ++i) {
        const QRect r(BarLeft + i * ZoneWidth, y0, ZoneWidth, BarHeight);
        p.fillRect(r, zones[i]);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    p.setPen(QPen(QColor(0, 0, 0)));
    TextAt(p, 30, y0 - 25, "Critical Interburden");
    p.setPen(QPen(QColor(0, 0, 255), 2));
    // The two blue lines mark the zone boundaries and overhang the bar by 10 above and below; the
    // t0 and t1 labels start at the same x positions, 25 above the bar.
    for (const int x : {BarLeft + ZoneWidth, BarLeft + 2 * ZoneWidth}) p.drawLine(x, y0 - 10, x, y0 + BarHeight + 10);
    p.setPen(QPen(QColor(0, 0, 0)));
    TextAt(p, BarLeft + ZoneWidth, y0 - 25, bar.t0Label);
    TextAt(p, BarLeft + 2 * ZoneWidth, y0 - 25, bar.t1Label);
    // The marker is centred vertically on the bar, at the x the bar supplies.
    DrawMarker(p, bar.markerX, static_cast<float>(y0 + BarHeight / 2));
    p.setPen(QPen(QColor(0, 0, 0)));
    TextAt(p, 510, y0 + 20, bar.caseLabel);
}

}  // namespace

QImage DrawCriticalInterburdenPlot(const CritPlotInputs& in, const QFont& font, double scale) {
    const auto bars = CritPlotBars(in);
    // More than one bar selects the taller canvas height.
    const int height = bars.size() > 1 ? CritPlot::HeightTwoBars : CritPlot::HeightOneBar;
    // The image is created at the scaled size, and the painter is scaled to match, so the drawing
    // code keeps using the unscaled layout.
    QImage image(ScaledLength(CritPlot::Width, scale), ScaledLength(height, scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Shape antialiasing is on only for reduced drawings; the full-size picture is drawn with hard
    // edges.
    p.setRenderHint(QPainter::Antialiasing, scale < 1);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (scale < 1) p.scale(scale, scale);
    QFont f = font;
    // The given font is kept for its other attributes but always drawn at 10 points and bold, so
    // the layout does not depend on the widget's font size.
    f.setPointSize(10);
    f.setBold(true);
    p.setFont(f);
    for (const auto& bar : bars) DrawBar(p, bar);
    return image;
}

CriticalInterburdenPlot::CriticalInterburdenPlot(const CritPlotInputs& in, CritPlotServices services, QWidget* parent)
    : QMainWindow(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), in_(in), services_(std::move(services)) {
    setObjectName("frmPlotCrit");
    setWindowTitle("Plot of Critical Interburden");
    InstallHelpKey(*this, services_.messages, help_context::CriticalInterburden);
    CloseOnEscape(*this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 8);
    picMain_ = new QLabel(central);
    picMain_->setObjectName("picMain");
    // The full-size picture is kept in picture_ so SetScale can return to it without redrawing.
    picture_ = DrawCriticalInterburdenPlot(in, picMain_->font());
    picMain_->setPixmap(QPixmap::fromImage(picture_));
    picMain_->setFixedSize(picture_.size());
    layout->addWidget(picMain_);
    // This hidden label only holds the copy made by CopyCommand.
    picTMP_ = new QLabel(central);
    picTMP_->setObjectName("picTMP");
    picTMP_->hide();
    setCentralWidget(central);

    // Each action is named from the menu name and an index, e.g. "mnuOptionsItem_2" for Print;
    // separators use up an index too.
    auto item = [this](QMenu* menu, const char* name, int index, const QString& caption, const QKeySequence& key) {
        auto* a = menu->addAction(caption);
        a->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
        if (!key.isEmpty()) a->setShortcut(key);
        return a;
    };
    QMenu* options = menuBar()->addMenu("Options");
    options->setObjectName("mnuOptions");
    connect(item(options, "mnuOptionsItem", 0, "Save", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
            &CriticalInterburdenPlot::SaveCommand);
    item(options, "mnuOptionsItem", 1, QString(), {})->setSeparator(true);
    connect(item(options, "mnuOptionsItem", 2, "Print", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            &CriticalInterburdenPlot::PrintCommand);
    item(options, "mnuOptionsItem", 3, QString(), {})->setSeparator(true);
    connect(item(options, "mnuOptionsItem", 4, "Close", {}), &QAction::triggered, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu("Edit");
    edit->setObjectName("mnuEdit");
    connect(item(edit, "mnuEditItem", 0, "Copy", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this,
            &CriticalInterburdenPlot::CopyCommand);

    // Fixing the size first lets chrome_ record the space taken by the menus and margins; for
    // example, a 400x300 window around a 384x250 picture gives 16x50.
    setFixedSize(sizeHint());
    chrome_ = size() - picture_.size();
    // Without a supplied file dialog service, the window makes its own, held by ownFiles_ for the
    // window's lifetime.
    if (!services_.files) {
        ownFiles_ = std::make_unique<QtFileDialogService>(this);
        services_.files = ownFiles_.get();
    }
}

CriticalInterburdenPlot::~CriticalInterburdenPlot() = default;

// The label's fixed size is that of the picture currently shown, scaled or not.
QSize CriticalInterburdenPlot::ShownSize() const { return picMain_->minimumSize(); }

void CriticalInterburdenPlot::SetScale(double scale) {
    // Scales above 1 are clamped, so the plot is never enlarged beyond its drawn size; an
    // unchanged scale returns early.
    scale = std::min(scale, 1.0);
    if (scale == scale_) return;
    scale_ = scale;
    // Drawn again at the smaller size, so that its text stays sharp.
    const QImage shown = scale < 1 ? DrawCriticalInterburdenPlot(in_, picMain_->font(), scale) : picture_;
    picMain_->setPixmap(QPixmap::fromImage(shown));
    picMain_->setFixedSize(shown.size());
    setFixedSize(chrome_ + shown.size());
}

// Grabs the central widget, so the picture is what is on screen at the current scale, not the
// stored full-size image.
QImage CriticalInterburdenPlot::Capture() const { return GrabFormImage(*centralWidget()).toImage(); }

void CriticalInterburdenPlot::CopyCommand() { CopyPictureToClipboard(QPixmap::fromImage(Capture()), picTMP_); }

void CriticalInterburdenPlot::SaveCommand() {
    // Saving also puts the picture on the clipboard before the dialog opens.
    CopyCommand();
    FileDialogService::Request r;
    r.mode = FileDialogService::SaveAs;
    r.title = "Save Plot";
    r.fileName = "plot.bmp";
    r.initialPath = services_.dataFolder;
    r.filter = "Bitmap Files (*.bmp)|*.bmp";
    r.filterIndex = 1;
    r.defaultExtension = "bmp";
    r.confirmOverwrite = true;
    FileDialogOwner owner(services_.files, this);
    const auto path = services_.files->Show(r);
    // A cancelled dialog gives no path, and nothing is written.
    if (!path) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The BMP is encoded in memory first, so the file is written only through WriteFileReplacing;
    // a failure there is shown to the user and ends the command.
    Capture().save(&buffer, "BMP");
    try {
        WriteFileReplacing(*path, bytes.toStdString());
    } catch (const RuntimeError& e) {
        services_.messages.ShowMessage("The plot could not be saved: " + e.Description(), mb::OKOnly + mb::Exclamation,
                                       "");
        return;
    }
    services_.messages.ShowMessage("File saved to " + *path, mb::OKOnly, "");
}

void CriticalInterburdenPlot::PrintCommand() {
    // The picture is taken once, so each retry prints the same image.
    const QImage picture = Capture();
    if (!services_.printing.PrintDialog(this)) {
        services_.messages.History().LogHistory("Printing aborted");
        return;
    }
    // Loops only while HandleError answers Retry; any other answer, or a successful print logged
    // to the history, ends the command.
    for (;;) {
        try {
            const std::string where = services_.printing.PrintImage(picture);
            services_.messages.History().LogHistory(PrintedToText(where));
            return;
        } catch (const RuntimeError& e) {
            if (services_.messages.HandleError(e, true) != ErrorAction::Retry) return;
        }
    }
}

}  // namespace kesp
