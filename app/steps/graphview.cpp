#include "app/steps/graphview.h"

#include "app/steps/graphscene.h"

#include "app/texts.h"
#include "panels/translatable.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

namespace kemvar {

namespace {

using graph::Point;

std::string graphSentence(std::string_view source, void*)
{
    return QCoreApplication::translate(graph::kSentenceContext, std::string(source).c_str()).toStdString();
}

} // namespace

struct GraphView::Private {
    graph::Graph graph;
    StepsTranslate translate;
    std::optional<graph::Box> view; // zoomed or panned; none: the graph's own box
    Scene scene;
    int selected = -1;
    bool grid = false; // a light square grid, as on squared paper
    std::optional<QPointF> dragFrom;
    std::optional<QPointF> pointer;
};

GraphView::GraphView(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("graph"));
    setAccessibleName(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "图像")));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    d->translate = passThrough();
}

GraphView::~GraphView() = default;

void GraphView::setGraph(graph::Graph graph, StepsTranslate translate)
{
    d->graph = std::move(graph);
    d->translate = std::move(translate);
    d->view.reset();
    d->selected = -1;
    relayout();
    describe();
}

const graph::Graph& GraphView::graph() const { return d->graph; }

void GraphView::setGrid(bool on)
{
    d->grid = on;
    update();
}

bool GraphView::grid() const { return d->grid; }

void GraphView::home()
{
    d->view.reset();
    relayout();
}

void GraphView::zoom(double factor, QPointF around)
{
    if (d->graph.curves.empty() || !(factor > 0))
        return;
    const Scene& s = d->scene;
    const QPointF c = s.plane(around);
    graph::Box b = s.box;
    b.left = c.x() - (c.x() - b.left) / factor;
    b.right = c.x() + (b.right - c.x()) / factor;
    b.bottom = c.y() - (c.y() - b.bottom) / factor;
    b.top = c.y() + (b.top - c.y()) / factor;
    // Not past what doubles tell apart, nor out to where the curve is a speck.
    const double home = std::max(d->graph.box.width(), d->graph.box.height());
    if (b.width() < home * 1e-6 || b.width() > home * 1e4)
        return;
    d->view = b;
    relayout();
}

void GraphView::pan(QPointF pixels)
{
    if (d->graph.curves.empty())
        return;
    const Scene& s = d->scene;
    graph::Box b = s.box;
    const double dx = -pixels.x() / s.sx;
    const double dy = pixels.y() / s.sy;
    b.left += dx;
    b.right += dx;
    b.bottom += dy;
    b.top += dy;
    d->view = b;
    relayout();
}

QPointF GraphView::toPixel(double x, double y) const { return d->scene.at(x, y); }

std::vector<GraphView::Placed> GraphView::labels() const
{
    std::vector<Placed> out;
    for (const Scene::Label& l : d->scene.labels)
        out.push_back({l.point, l.box, l.text});
    return out;
}

QString GraphView::selectedText() const
{
    for (const Scene::Label& l : d->scene.labels) {
        if (l.point >= 0 && l.point == d->selected)
            return l.text;
    }
    return {};
}

void GraphView::selectPoint(int point)
{
    d->selected = point;
    update();
}

void GraphView::render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font) const
{
    const Scene scene = build(d->graph, d->view, size, font, d->translate);
    paintScene(painter, scene, d->graph, palette, font, Extras{-1, std::nullopt, true, d->grid});
}

QImage GraphView::image(qreal ratio) const
{
    QImage out((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    QPainter painter(&out);
    render(painter, size(), palette(), font());
    return out;
}

namespace {

constexpr auto kSvgNamespace = "http://www.w3.org/2000/svg";

// What the generator wrote, with a circle for each point put in at the end, titled
// with its exact coordinates: the generator gives no element a title of its own.
QByteArray withPoints(const QByteArray& generated, const Scene& s, const graph::Graph& g, const QColor& ink,
                      double radius, const StepsTranslate& translate)
{
    QByteArray out;
    QXmlStreamReader reader(generated);
    QXmlStreamWriter writer(&out);
    const QString svg = QString::fromLatin1(kSvgNamespace);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::StartElement:
            // The default namespace first, so that no element comes out prefixed.
            if (depth == 0)
                writer.writeDefaultNamespace(svg);
            writer.writeStartElement(svg, reader.name().toString());
            if (depth == 0) {
                for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
                    if (!ns.prefix().isEmpty())
                        writer.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
                }
            }
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                if (a.namespaceUri().isEmpty())
                    writer.writeAttribute(a.name().toString(), a.value().toString());
                else
                    writer.writeAttribute(a.namespaceUri().toString(), a.name().toString(), a.value().toString());
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (--depth == 0) {
                for (const Point& p : g.points) {
                    const QPointF dot = s.at(p.xValue, p.yValue);
                    if (!s.plot.adjusted(-1, -1, 1, 1).contains(dot))
                        continue;
                    writer.writeStartElement(svg, QStringLiteral("circle"));
                    writer.writeAttribute(QStringLiteral("cx"), QString::number(dot.x(), 'g', 10));
                    writer.writeAttribute(QStringLiteral("cy"), QString::number(dot.y(), 'g', 10));
                    writer.writeAttribute(QStringLiteral("r"), QString::number(radius, 'g', 4));
                    writer.writeAttribute(QStringLiteral("fill"), ink.name());
                    writer.writeTextElement(
                        svg, QStringLiteral("title"),
                        QString::fromStdString(graph::plainText(
                            p.label(),
                            [](std::string_view source, void* context) {
                                return (*static_cast<const StepsTranslate*>(context))(source).toStdString();
                            },
                            const_cast<StepsTranslate*>(&translate))));
                    writer.writeEndElement();
                }
            }
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            break;
        }
    }
    writer.writeEndDocument();
    return reader.hasError() ? QByteArray() : out;
}

} // namespace

QByteArray GraphView::svg() const
{
    QByteArray generated;
    QBuffer buffer(&generated);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(0, 0), size()));
    // The generator writes these as they are, so a «<» of a set would break the file.
    generator.setTitle(accessibleName().toHtmlEscaped());
    generator.setDescription(accessibleDescription().toHtmlEscaped());
    const Scene scene = build(d->graph, d->view, size(), font(), d->translate);
    {
        QPainter painter(&generator);
        paintScene(painter, scene, d->graph, palette(), font(), Extras{-1, std::nullopt, false, d->grid});
    }
    return withPoints(generated, scene, d->graph, colours(palette()).ink, QFontMetricsF(font()).height() * 0.2,
                      d->translate);
}

bool GraphView::save(const QString& path, Format format) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (format == Format::Svg) {
        const QByteArray bytes = svg();
        if (bytes.isEmpty() || file.write(bytes) != bytes.size())
            return false;
    } else if (!image(format == Format::Png2x ? 2 : 1).save(&file, "PNG")) {
        return false;
    }
    return file.commit();
}

void GraphView::saveWithDialog()
{
    const QString png = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "PNG 图像 (*.png)"));
    const QString png2x = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "PNG 图像，2 倍大小 (*.png)"));
    const QString svgFilter = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "SVG 图像 (*.svg)"));
    QString chosen;
    const QString path =
        QFileDialog::getSaveFileName(this, windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "保存图像")),
                                     windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "图像")) + QStringLiteral(".png"),
                                     QStringList{png, png2x, svgFilter}.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty())
        return;
    const Format format = chosen == svgFilter || path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
        ? Format::Svg
        : chosen == png2x ? Format::Png2x
                          : Format::Png;
    save(path, format);
}

void GraphView::contextMenuEvent(QContextMenuEvent* event)
{
    if (d->graph.curves.empty())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuGraph"));
    QAction* home = menu.addAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "还原")));
    home->setObjectName(QStringLiteral("mnuGraphHome"));
    QAction* grid = menu.addAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "网格")));
    grid->setObjectName(QStringLiteral("mnuGraphGrid"));
    grid->setCheckable(true);
    grid->setChecked(d->grid);
    connect(grid, &QAction::toggled, this, [this](bool on) { setGrid(on); });
    QAction* copy = menu.addAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "复制图像")));
    copy->setObjectName(QStringLiteral("mnuGraphCopy"));
    QAction* save = menu.addAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "保存图像…")));
    save->setObjectName(QStringLiteral("mnuGraphSave"));
    connect(home, &QAction::triggered, this, &GraphView::home);
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(image(devicePixelRatioF())); });
    connect(save, &QAction::triggered, this, &GraphView::saveWithDialog);
    menu.exec(event->globalPos());
}

QSize GraphView::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {qRound(metrics.averageCharWidth() * 60), qRound(metrics.height() * 18)};
}

QSize GraphView::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    // A sentence in place of a graph needs no more than a line or two.
    const double lines = d->graph.curves.empty() ? 2 : 8;
    return {qRound(metrics.averageCharWidth() * 24), qRound(metrics.height() * lines)};
}

void GraphView::relayout()
{
    d->scene = build(d->graph, d->view, size(), font(), d->translate);
    // Without a graph, only as tall as the sentence that says why: the lines get the rest.
    const int tallest = d->scene.sentences && d->scene.sentences->lineCount() > 0
        ? qCeil(d->scene.sentences->size().height() + QFontMetricsF(font()).height() * 2)
        : QWIDGETSIZE_MAX;
    if (maximumHeight() != tallest) {
        setMaximumHeight(tallest);
        updateGeometry();
    }
    update();
}

void GraphView::describe()
{
    // Read out as a teacher reads the board: the sentences, then the sets.
    const std::string text = graph::plainText(d->graph, graphSentence);
    setAccessibleDescription(QString::fromStdString(text).trimmed());
}

void GraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintScene(painter, d->scene, d->graph, palette(), font(), Extras{d->selected, d->pointer, true, d->grid});
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight), 1, Qt::DotLine);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void GraphView::resizeEvent(QResizeEvent*) { relayout(); }

void GraphView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
    QWidget::changeEvent(event);
}

void GraphView::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        zoom(std::pow(1.25, notches), event->position());
    event->accept();
}

void GraphView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // A click on a dot or its label selects that label.
    const QPointF at = event->position();
    const double reach = QFontMetricsF(font()).height() * 0.5;
    int hit = -1;
    for (const Scene::Label& l : d->scene.labels) {
        if (l.point >= 0 && l.box.contains(at))
            hit = l.point;
    }
    for (int i = 0; hit < 0 && i < static_cast<int>(d->graph.points.size()); ++i) {
        const Point& p = d->graph.points[static_cast<std::size_t>(i)];
        if (QLineF(d->scene.at(p.xValue, p.yValue), at).length() <= reach)
            hit = i;
    }
    d->selected = hit;
    d->dragFrom = hit < 0 ? std::optional<QPointF>(at) : std::nullopt;
    update();
}

void GraphView::mouseMoveEvent(QMouseEvent* event)
{
    d->pointer = event->position();
    if (d->dragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPointF moved = event->position() - *d->dragFrom;
        d->dragFrom = event->position();
        pan(moved);
        return;
    }
    update();
}

void GraphView::mouseReleaseEvent(QMouseEvent* event)
{
    d->dragFrom.reset();
    QWidget::mouseReleaseEvent(event);
}

void GraphView::leaveEvent(QEvent* event)
{
    d->pointer.reset();
    update();
    QWidget::leaveEvent(event);
}

void GraphView::keyPressEvent(QKeyEvent* event)
{
    const QPointF centre = d->scene.plot.center();
    const double step = QFontMetricsF(font()).height() * 2;
    if (event->matches(QKeySequence::Copy)) {
        const QString text = selectedText();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return zoom(1.25, centre);
    case Qt::Key_Minus:
        return zoom(1 / 1.25, centre);
    case Qt::Key_Left:
        return pan(QPointF(step, 0));
    case Qt::Key_Right:
        return pan(QPointF(-step, 0));
    case Qt::Key_Up:
        return pan(QPointF(0, step));
    case Qt::Key_Down:
        return pan(QPointF(0, -step));
    case Qt::Key_Home:
        return home();
    default:
        return QWidget::keyPressEvent(event);
    }
}

} // namespace kemvar
