/*
 * Paints the texture rows of the project tree: a colour box, a red cross over it if the image is
 * missing, and the text beside it. Rows of other levels go to the standard delegate. The look
 * comes from the node and the positions from the cell's rectangle, so nothing is kept between
 * calls.
 */
#include "app/TreeDelegate.h"

#include "app/ProjectTreeModel.h"
#include "project/TreeView.h"

#include <QApplication>
#include <QPainter>
#include <QPen>

namespace pellisca::app {

TreeDelegate::TreeDelegate(const ProjectTreeModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// ArbolTexturasCustomDrawCell
void TreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const ProjectNode* node = model_.NodeOf(index);
    if (!node || node->Level() != NodeLevel::Texture) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TextureNodeLook look = LookOfTextureNode(*node);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QColor background =
        selected ? option.palette.color(group, QPalette::Highlight) : option.palette.base().color();
    const QColor text = selected ? option.palette.color(group, QPalette::HighlightedText)
                                 : option.palette.color(group, QPalette::Text);

    const QRect cell = option.rect;
    // The Windows-style rectangle ends one pixel past its last row.
    const TextureCellLayout layout = LayoutTextureCell(cell.left(), cell.top(), cell.bottom() + 1);
    painter->save();
    painter->fillRect(cell, background);
    // Without a label colour the box takes the row's background and can't be seen.
    const QColor box = look.LabelColor
                           ? QColor(look.LabelColor->R, look.LabelColor->G, look.LabelColor->B)
                           : background;
    // Right and bottom edges are exclusive in the layout but inclusive in a QRect made from two
    // points: with BoxLeft 4 and BoxRight 20, pixels 4 to 19 are filled.
    painter->fillRect(QRect(QPoint(layout.BoxLeft, layout.BoxTop),
                            QPoint(layout.BoxRight - 1, layout.BoxBottom - 1)),
                      box);
    if (look.Missing) {
        // A cross over the box: there is no image.
        painter->setPen(QPen(QColor(200, 0, 0), 2));
        painter->drawLine(layout.BoxLeft, layout.BoxTop, layout.BoxRight - 1, layout.BoxBottom - 1);
        painter->drawLine(layout.BoxLeft, layout.BoxBottom - 1, layout.BoxRight - 1, layout.BoxTop);
    }
    // Red marks a missing image only on unselected rows; a selected row keeps the highlight's own
    // text colour.
    painter->setPen(look.Missing && !selected ? QColor(200, 0, 0) : text);
    painter->setFont(option.font);
    const QRect textRect(QPoint(layout.TextLeft, cell.top()), cell.bottomRight());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                      QString::fromStdString(look.Text));
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Copies just the base part, such as rectangle, state and palette; backgroundColor belongs
        // to the focus option and is set separately.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = background;
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
    }
    painter->restore();
}

} // namespace pellisca::app
