// Draws the program's pictures and its icon file into a folder (forms/images).
// Every picture is drawn on a 64 x 64 canvas and scaled for other sizes, so
// one drawing serves the indicators, the tool buttons and every icon size.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>
#include <QTransform>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <vector>

using namespace valvora;

namespace
{

// The coordinate space every drawing uses. render() scales it to the pixel size, so a 16-pixel
// icon is drawn at 16 / 64 = 0.25.
constexpr int canvas = 64;
// Equal to canvas, so the PNG and BMP pictures are drawn at scale 1.
constexpr int imageSize = 64;
constexpr qreal outline = 2.5;

// BMP keeps no transparency: its pictures sit on the window background of
// Qt's default (Fusion) style, so they are filled with that colour.
const QColor windowColour(0xef, 0xef, 0xef);

// A body colour and its outline colour, kept together so shape() can draw a filled outline in one
// call.
struct Tone {
    QColor fill;
    QColor line;
};

// battery() picks its sign colour from a tone's fill brightness, so a new tone's fill also decides
// whether its signs are dark or white.
const Tone grey{QColor(0x8a, 0x90, 0x99), QColor(0x4a, 0x4f, 0x57)};
const Tone lightGrey{QColor(0xc4, 0xc9, 0xd0), QColor(0x7d, 0x83, 0x8c)};
const Tone green{QColor(0x2e, 0xa0, 0x47), QColor(0x1b, 0x6b, 0x2e)};
const Tone red{QColor(0xdc, 0x35, 0x2b), QColor(0x96, 0x1c, 0x15)};
const Tone yellow{QColor(0xf4, 0xc0, 0x1e), QColor(0x9c, 0x75, 0x00)};
const Tone orange{QColor(0xf5, 0x85, 0x12), QColor(0xa8, 0x52, 0x00)};
const Tone white{QColor(0xff, 0xff, 0xff), QColor(0x7d, 0x83, 0x8c)};
const Tone slate{QColor(0x3c, 0x48, 0x58), QColor(0x23, 0x2b, 0x36)};
const Tone violet{QColor(0x5a, 0x2e, 0xe6), QColor(0x33, 0x12, 0x9c)};
const Tone steel{QColor(0xd2, 0xd6, 0xdc), QColor(0x6b, 0x71, 0x7a)};
const QColor dark(0x3a, 0x3f, 0x47);
const QColor gold(0xe3, 0xb3, 0x3c);

using Drawing = std::function<void(QPainter &)>;

// Round caps and joins keep line ends and corners smooth at every scale.
QPen pen(const QColor &colour, qreal width = outline)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves this pen and brush set on the painter, so later calls inherit them unless they set their
// own.
void shape(QPainter &p, const QPainterPath &path, const Tone &tone)
{
    p.setPen(pen(tone.line));
    p.setBrush(tone.fill);
    p.drawPath(path);
}

// Lets drawings write their points inline as a brace list.
QPolygonF polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

// A path rather than a rectangle, so it can be handed to shape().
QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// Status badges sit in the lower right corner; a light ring keeps them apart
// from the picture they mark.
const QPointF badgeCentre(49, 50);
// The disc reaches x 49 + 12.5 = 61.5 and y 62.5; the 3-wide ring adds 1.5 more, ending at 63 and
// 64, still on the canvas.
constexpr qreal badgeRadius = 12.5;

// The thick white ring is the light ring that sets the badge apart from the picture under it.
void badgeDisc(QPainter &p, const QColor &fill)
{
    p.setPen(pen(Qt::white, 3));
    p.setBrush(fill);
    p.drawEllipse(badgeCentre, badgeRadius, badgeRadius);
}

// The tick's points are fractions of the radius, so they stay inside the disc if it is resized.
// The first point is (49 - 6, 50 + 0.25) = (43, 50.25).
void checkBadge(QPainter &p)
{
    badgeDisc(p, green.fill);
    const qreal r = badgeRadius;
    const QPointF c = badgeCentre;
    QPainterPath tick;
    tick.moveTo(c + QPointF(-0.48 * r, 0.02 * r));
    tick.lineTo(c + QPointF(-0.13 * r, 0.37 * r));
    tick.lineTo(c + QPointF(0.50 * r, -0.33 * r));
    p.setPen(pen(Qt::white, 3.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// Each arm reaches d = 0.38 * 12.5 = 4.75 from the centre, so the cross spans x 44.25 to 53.75.
void crossBadge(QPainter &p)
{
    badgeDisc(p, red.fill);
    const qreal d = 0.38 * badgeRadius;
    const QPointF c = badgeCentre;
    p.setPen(pen(Qt::white, 3.6));
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
}

// The triangle is drawn twice: first with a 6-wide white pen, then with a 3-wide orange one on
// top. The white reaches 1.5 units further out and stays visible as a rim. The white line and the
// round-capped point form the mark inside it.
void warningBadge(QPainter &p)
{
    const QPointF c = badgeCentre + QPointF(0, -1);
    QPolygonF triangle = polygon({c + QPointF(0, -13), c + QPointF(14, 12), c + QPointF(-14, 12)});
    p.setPen(pen(Qt::white, 6));
    p.setBrush(Qt::white);
    p.drawPolygon(triangle);
    p.setPen(pen(orange.fill, 3));
    p.setBrush(orange.fill);
    p.drawPolygon(triangle);
    p.setPen(pen(Qt::white, 3.4));
    p.drawLine(c + QPointF(0, -4.5), c + QPointF(0, 3));
    p.drawPoint(c + QPointF(0, 8));
}

// A car battery: a box with two terminals and the + and - signs.
Drawing battery(const Tone &tone)
{
    // Captures the tone by value, so the returned drawing does not depend on the caller's argument
    // staying alive.
    return [tone](QPainter &p) {
        p.setPen(pen(dark));
        p.setBrush(QColor(0x6b, 0x71, 0x7a));
        p.drawPath(roundedRect(13, 11, 10, 9, 1.5));
        p.drawPath(roundedRect(41, 11, 10, 9, 1.5));

        // The terminals end at y 20 and the body starts at y 19, so the body, drawn after them,
        // covers their lower edge.
        shape(p, roundedRect(5, 19, 54, 37, 4.5), tone);
        p.setPen(pen(tone.line, 2));
        p.drawLine(QPointF(6.5, 28), QPointF(57.5, 28));

        // dark signs on light bodies (yellow, white), white ones elsewhere
        const bool lightBody = qGray(tone.fill.rgb()) > 170;
        // For example, the yellow fill gives qGray (244*11 + 192*16 + 30*5) / 32 = 184, above 170,
        // so its signs are dark. The green fill gives 106, so its signs are white.
        const QColor sign = lightBody ? tone.line.darker(120) : QColor(Qt::white);
        p.setPen(pen(sign, 4));
        // The plus is centred at x 18 and the minus spans x 40 to 52, one under each terminal.
        p.drawLine(QPointF(12, 42), QPointF(24, 42));
        p.drawLine(QPointF(18, 36), QPointF(18, 48));
        p.drawLine(QPointF(40, 42), QPointF(52, 42));
    };
}

// A cable ending in a plug; the badge tells the state.
Drawing dataCable(const Tone &tone, const std::function<void(QPainter &)> &badge)
{
    // Copies the badge function into the drawing, so an empty badge stays empty and is checked
    // when the drawing runs.
    return [tone, badge](QPainter &p) {
        QPainterPath cable;
        cable.moveTo(4, 58);
        cable.cubicTo(22, 58, 2, 23, 17, 23);
        p.setPen(pen(dark, 6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(cable);

        // strain relief between cable and plug body
        p.setPen(pen(dark, 1.5));
        p.setBrush(QColor(0x55, 0x5b, 0x64));
        p.drawPolygon(polygon({{14, 19}, {21, 16}, {21, 30}, {14, 27}}));

        // The plug body spans x 20 to 43, and the steel connector is drawn from x 43 on, so its
        // outline meets the body's edge.
        shape(p, roundedRect(20, 9, 23, 28, 4), tone);
        p.setPen(pen(tone.line, 2.2));
        p.drawLine(QPointF(27, 15), QPointF(27, 31));
        p.drawLine(QPointF(33, 15), QPointF(33, 31));

        shape(p, roundedRect(43, 13.5, 18, 19, 1.5), steel);
        p.setPen(Qt::NoPen);
        p.setBrush(steel.line);
        p.drawRect(QRectF(46.5, 20.5, 11.5, 4));

        // Calling an empty std::function throws, so the empty noBadge from main is skipped here.
        if (badge)
            badge(p);
    };
}

// A throttle body seen from the intake: flange with four bolts, the bore and
// the half-open butterfly plate on its spindle.
Drawing throttle(const Tone &tone)
{
    // The steel ring has radius 20 and the dark bore inside it 16.5, leaving a 3.5-wide rim.
    return [tone](QPainter &p) {
        shape(p, roundedRect(5, 5, 54, 54, 10), tone);

        p.setPen(pen(tone.line, 2));
        p.setBrush(QColor(0xf4, 0xf5, 0xf7));
        for (const QPointF &bolt :
             {QPointF(13, 13), QPointF(51, 13), QPointF(13, 51), QPointF(51, 51)})
            p.drawEllipse(bolt, 3.2, 3.2);

        const QPointF centre(32, 32);
        p.setPen(pen(tone.line));
        p.setBrush(steel.fill);
        p.drawEllipse(centre, 20, 20);
        p.setBrush(dark);
        p.drawEllipse(centre, 16.5, 16.5);

        // save and restore keep the translation and rotation from reaching the painter's scale set
        // by render(). Its long radius 16.5 equals the bore's, so the plate spans it. The
        // spindle's 19 reaches into the ring.
        p.save();
        p.translate(centre);
        p.rotate(-40);
        p.setPen(pen(steel.line, 2));
        p.setBrush(steel.fill);
        p.drawEllipse(QPointF(0, 0), 16.5, 6.5);
        p.setPen(pen(steel.line, 3));
        p.drawLine(QPointF(-19, 0), QPointF(19, 0));
        p.restore();
    };
}

// An SD card with its contacts; the badge tells the state.
Drawing sdCard(const Tone &tone, const QColor &contacts,
               const std::function<void(QPainter &)> &badge)
{
    // The card's clipped corner runs from (40, 8) to (50, 18). Four contacts sit 5.5 apart, with a
    // shorter one under the cut.
    return [tone, contacts, badge](QPainter &p) {
        QPainterPath card;
        card.moveTo(15, 8);
        card.lineTo(40, 8);
        card.lineTo(50, 18);
        card.lineTo(50, 56);
        card.lineTo(15, 56);
        card.closeSubpath();
        p.setPen(pen(tone.line, 3));
        p.setBrush(tone.fill);
        p.drawPath(card);

        p.setPen(Qt::NoPen);
        p.setBrush(contacts);
        for (qreal x : {19.0, 24.5, 30.0, 35.5})
            p.drawRoundedRect(QRectF(x, 12, 3.5, 9), 1, 1);
        p.drawRoundedRect(QRectF(41, 17, 3.5, 4), 1, 1);

        // Alpha 60 lets the card's colour show through the label area.
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawRoundedRect(QRectF(19, 28, 24, 8), 1.5, 1.5);

        // Called without a check, so every sdCard must be given a badge.
        badge(p);
    };
}

// The down arrow is the up shape mirrored: y becomes 64 - y, so the tip at (32, 6) lands at (32,
// 58).
Drawing arrow(const Tone &tone, bool up)
{
    return [tone, up](QPainter &p) {
        QPolygonF shapeUp =
            polygon({{32, 6}, {57, 31}, {42, 31}, {42, 58}, {22, 58}, {22, 31}, {7, 31}});
        if (!up)
            shapeUp = QTransform().translate(0, canvas).scale(1, -1).map(shapeUp);
        p.setPen(pen(tone.line, 3));
        p.setBrush(tone.fill);
        p.drawPolygon(shapeUp);
    };
}

// A chip with a download arrow: the cable's firmware being replaced.
void firmware(QPainter &p)
{
    p.setPen(pen(steel.line, 1.5));
    p.setBrush(steel.fill);
    // Each position puts one pin on all four sides. They are drawn before the chip, whose body
    // starting at 11 covers the inner ends of pins reaching 4 to 14.
    for (qreal at : {18.0, 26.0, 34.0, 42.0}) {
        p.drawRoundedRect(QRectF(at, 4, 4, 10), 1, 1);
        p.drawRoundedRect(QRectF(at, 50, 4, 10), 1, 1);
        p.drawRoundedRect(QRectF(4, at, 10, 4), 1, 1);
        p.drawRoundedRect(QRectF(50, at, 10, 4), 1, 1);
    }
    shape(p, roundedRect(11, 11, 42, 42, 5), slate);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8a, 0x96, 0xa8));
    p.drawEllipse(QPointF(18, 18), 2.2, 2.2);

    p.setPen(pen(QColor(0x6c, 0xe0, 0x86), 4.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(32, 19), QPointF(32, 37));
    p.drawPolyline(polygon({{24, 30}, {32, 38}, {40, 30}}));
    p.drawLine(QPointF(22, 45), QPointF(42, 45));
}

// With the default transparent background, the result is ARGB32 without premultiplication, which
// dibEntry() writes byte for byte. An opaque background drops the alpha channel for BMP. Size 256
// gives scale 4.
QImage render(const Drawing &draw, int size, const QColor &background = Qt::transparent)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(size) / canvas, qreal(size) / canvas);
    draw(p);
    p.end();
    if (background.alpha() == 255)
        return image.convertToFormat(QImage::Format_RGB32);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Little-endian, low byte first: 0x1234 becomes 0x34, 0x12.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

// Low half first, so all four bytes come out little-endian.
void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// One icon image as a 32-bit DIB: the colour rows bottom-up, then the
// 1-bit transparency mask that older readers use.
QByteArray dibEntry(const QImage &image)
{
    // Each mask row is padded to a multiple of 4 bytes: width 24 gives (24 + 31) / 32 * 4 = 4
    // bytes, and width 48 gives 8.
    const int w = image.width();
    const int h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(w));
    // The header height counts both the colour rows and the mask rows, hence twice the image
    // height.
    put32(out, quint32(2 * h));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    // The pixel data size: at 32 pixels, 32 * 32 * 4 + 4 * 32 = 4224 bytes.
    put32(out, quint32(w * h * 4 + maskStride * h));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    // The colour rows are written bottom-up as blue, green, red, alpha. This needs the 32-bit
    // non-premultiplied image that render() returns.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    // Only fully transparent pixels set their mask bit, most significant bit first: x = 9 sets
    // 0x40 in byte 1.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask.at(x / 8) | (0x80 >> (x % 8)));
        out.append(mask);
    }
    return out;
}

// Encodes the image into memory, so its byte count is known for the directory.
QByteArray pngEntry(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// Qt's ICO writer stores a single image; a program icon wants several sizes,
// so the container is written here. Large sizes are stored as PNG, as usual.
QByteArray iconFile(const Drawing &draw, const std::vector<int> &sizes)
{
    // Every entry is encoded before the directory is written, because the directory holds each
    // entry's size and offset.
    std::vector<QByteArray> entries;
    for (int size : sizes) {
        const QImage image = render(draw, size);
        entries.push_back(size >= 128 ? pngEntry(image) : dibEntry(image));
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(sizes.size()));
    // The first entry starts after the 6-byte header and one 16-byte directory record per size:
    // for 7 sizes, 6 + 112 = 118.
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        // A side is stored in one byte, so 256 is written as 0.
        const char side = char(sizes[i] >= 256 ? 0 : sizes[i]);
        out.append(side);
        out.append(side);
        // Colour count and reserved byte, then planes and bits per pixel.
        out.append('\0');
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(entries[i].size()));
        put32(out, offset);
        // Entries are appended in directory order, so each one lands at the offset its record
        // names.
        offset += quint32(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Bit flags: both = 3 asks for each format.
enum Formats { png = 1, bmp = 2, both = png | bmp };

// A name may appear twice with disjoint formats, so the two files do not overwrite each other.
struct Picture {
    const char *name;
    Drawing draw;
    int formats;
};

} // namespace

// The desktop's icons: the program icon as SVG for any size and as PNG
// for the sizes a theme looks up first, in the hicolor layout.
bool writeThemeIcons(const QDir &themes, const Drawing &draw)
{
    const QString name = QStringLiteral("org.valvora.Valvora");
    const QString scalable = themes.filePath(QStringLiteral("hicolor/scalable/apps"));
    // ok gathers every step's outcome, but a failed step does not stop the later ones.
    bool ok = QDir().mkpath(scalable);
    QSvgGenerator svg;
    svg.setFileName(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"));
    svg.setSize(QSize(canvas, canvas));
    // The view box equals the canvas, so the drawing's coordinates map one to one onto the SVG.
    svg.setViewBox(QRect(0, 0, canvas, canvas));
    svg.setTitle(QStringLiteral("Valvora"));
    QPainter p(&svg);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    ok &= p.end();
    for (int size : {48, 128, 256}) {
        const QString folder = themes.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        ok &= QDir().mkpath(folder) &&
              render(draw, size)
                  .save(folder + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
    }
    return ok;
}

int main(int argc, char **argv)
{
    // Exit code 2 marks wrong usage, and 1 marks a missing folder or a failed write. The icon
    // folder is not checked here; mkpath creates its subfolders.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_DIR [ICON_DIR]  (normally forms/images dist/icons)\n",
                     argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "%s: no such directory\n", argv[1]);
        return 1;
    }

    // The indicators are shown from BMP files; their PNG twins keep transparency.
    // The ETM indicator at rest is the grey throttle body; the program icon
    // (throttle.png, icon.ico) is the same drawing in the program's colour.
    const Drawing noBadge;
    // The grey "throttle" is written only as BMP and the violet one only as PNG, so throttle.bmp
    // and throttle.png differ in colour.
    const std::vector<Picture> pictures{
        {"data-cable-empty", dataCable(grey, noBadge), both},
        {"data-cable-ok", dataCable(green, checkBadge), both},
        {"data-cable-nc", dataCable(grey, crossBadge), both},
        {"battery-grey", battery(grey), both},
        {"battery-red", battery(red), both},
        {"battery-yellow", battery(yellow), both},
        {"battery-green", battery(green), both},
        {"battery-white", battery(white), both},
        {"throttle", throttle(grey), bmp},
        {"throttle-ok", throttle(green), bmp},
        {"throttle", throttle(violet), png},
        {"SD_OK", sdCard(slate, gold, checkBadge), png},
        {"SD_ERR", sdCard(lightGrey, QColor(0x9a, 0xa0, 0xa8), crossBadge), png},
        {"SD_fault", sdCard(slate, gold, warningBadge), png},
        {"up-arrow-png", arrow(grey, true), png},
        {"up-arrow-green-png", arrow(green, true), png},
        {"down-arrow-png", arrow(grey, false), png},
        {"down-arrow-green-png", arrow(green, false), png},
        {"icon-firmware", firmware, png},
    };

    bool ok = true;
    // ok &= lets every picture be tried even after one fails.
    for (const Picture &picture : pictures) {
        const QString name = QString::fromLatin1(picture.name);
        if (picture.formats & png)
            ok &= render(picture.draw, imageSize).save(out.filePath(name + ".png"), "PNG");
        if (picture.formats & bmp)
            ok &= render(picture.draw, imageSize, windowColour)
                      .save(out.filePath(name + ".bmp"), "BMP");
    }
    // Of these sizes, 128 and 256 are stored as PNG and the rest as DIB.
    ok &= writeFile(out.filePath("icon.ico"),
                    iconFile(throttle(violet), {16, 24, 32, 48, 64, 128, 256}));
    if (argc == 3)
        ok &= writeThemeIcons(QDir(QString::fromLocal8Bit(argv[2])), throttle(violet));

    if (!ok) {
        std::fprintf(stderr, "could not write every picture into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
