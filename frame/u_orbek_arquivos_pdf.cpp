// The PDF merge of the private temporary folder, on the qpdf library (kept apart from the other
// file services: the fuzz tree builds frame/ without qpdf).
#include "frame/u_orbek_arquivos.h"

#define POINTERHOLDER_TRANSITION 4 // qpdf: no PointerHolder compatibility needed
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace orbek {

void UnePDFs(const std::vector<std::string>& Arquivos, const std::string& NomeArquivo, std::string& Destino)
{
    // The target is a file of the private temporary folder: a name that climbs out of it is refused.
    if (NomeArquivo.empty() || !NomeArquivoSimples(NomeArquivo))
        throw std::runtime_error("Nome de arquivo inválido para a junção de PDFs: \"" + NomeArquivo + "\"");
    if (Arquivos.empty())
        throw std::runtime_error("Nenhum arquivo PDF informado para a junção.");

    const std::filesystem::path alvo = std::filesystem::path(PastaTemporariaPrivada()) / NomeArquivo;
    std::filesystem::path parcial;
    try {
        parcial = CriaArquivoTemporario(NomeArquivo + ".parcial-");
        std::vector<std::unique_ptr<QPDF>> origens; // must outlive the write
        QPDF saida;
        saida.emptyPDF();
        QPDFPageDocumentHelper paginasSaida(saida);
        for (const std::string& arquivo : Arquivos) {
            auto origem = std::make_unique<QPDF>();
            origem->setSuppressWarnings(true);
            origem->processFile(arquivo.c_str());
            for (auto& pagina : QPDFPageDocumentHelper(*origem).getAllPages())
                paginasSaida.addPage(pagina, false);
            origens.push_back(std::move(origem));
        }
        QPDFWriter escritor(saida, parcial.c_str());
        escritor.write();
        std::filesystem::rename(parcial, alvo);
    } catch (const std::exception& e) {
        std::error_code ignorado;
        if (!parcial.empty()) std::filesystem::remove(parcial, ignorado);
        throw std::runtime_error(std::string("Não foi possível unir os arquivos PDF: ") + e.what());
    }
    Destino = alvo.string();
}

} // namespace orbek
