#pragma once
// The boletos' own PDF writer: pages of laid-out documents written straight as PDF operators (text
// in the standard Helvetica faces, boxes and bars as vector paths, logos as pictures stored once
// per file), without the general PDF engine's font embedding and per-page buffers. The drawings a
// layout marks fixed (frames, captions, logos, the account's boxes) are written once per file as a
// form every page with the same fixed part draws; each page adds its own text and bars, compressed.
#include "platform/report/document.h"

#include <QString>

#include <memory>

namespace orbek {

class TboEscritorPdf {
public:
    // Starts the file (replacing it). Throws std::runtime_error when it cannot be written.
    TboEscritorPdf(const QString& Caminho, const QString& Titulo);
    ~TboEscritorPdf();
    TboEscritorPdf(const TboEscritorPdf&) = delete;
    TboEscritorPdf& operator=(const TboEscritorPdf&) = delete;

    // Appends every page of the document.
    void Adicionar(const report::Document& Documento);
    int Paginas() const;
    // Writes the page tree and the cross-reference table and closes the file. Throws
    // std::runtime_error when nothing was written or the file is not complete.
    void Terminar();

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The font family the boleto layouts use: Liberation Sans (metric-compatible with Helvetica and
// Arial), loaded from its files once per process.
QString FamiliaFonteBoleto();

} // namespace orbek
