/*
 * Adds a preview label to the file dialog once the base class has shown it, and redraws that label
 * each time the highlighted path changes.
 */
#include "designer/QBOpenPictureDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

TssOpenPictureDialog::TssOpenPictureDialog(TComponent* AOwner) : TssOpenDialog(AOwner) {}

bool TssOpenPictureDialog::ShowPreview(QLabel* Preview, const QString& File)
{
    QImageReader r(File);
    // A preview never decodes a huge picture: it is read scaled.
    const QSize full = r.size();
    // The scaled size must be set before read(). A 4000x3000 picture in the 180x180 label is read
    // as 180x135; when the size can't be told beforehand, the picture is read unscaled.
    if (full.isValid() && !full.isEmpty())
        r.setScaledSize(full.scaled(Preview->size(), Qt::KeepAspectRatio));
    const QImage img = File.isEmpty() ? QImage() : r.read();
    if (img.isNull()) {
        // A QLabel holds either a pixmap or a text, so the caption is set last.
        Preview->setPixmap(QPixmap());
        Preview->setText(EmptyPreviewCaption());
        return false;
    }
    Preview->setPixmap(QPixmap::fromImage(img));
    return true;
}

void TssOpenPictureDialog::DoShow()
{
    TssOpenDialog::DoShow();
    QFileDialog* dlg = Handle();
    if (!dlg)
        return;
    auto* preview = new QLabel(dlg);
    preview->setObjectName(QStringLiteral("PicturePreview"));
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setFixedSize(180, 180);
    preview->setText(EmptyPreviewCaption());
    // The column count is the first free column, which puts the preview to the right of the
    // dialog's own widgets.
    if (auto* grid = qobject_cast<QGridLayout*>(dlg->layout()))
        grid->addWidget(preview, 1, grid->columnCount(), 1, 1);
    QObject::connect(dlg, &QFileDialog::currentChanged, preview,
                     [preview](const QString& Path) { ShowPreview(preview, Path); });
}
