#pragma once
// The loading list the invoiced-notes screen works on, as its opener (the outgoing-invoicing
// screen, "Faturamento de Saída") provides it. Every item is read at each use and never changed
// here: the opener stays positioned on its current loading list.
#include "platform/db/db.h"

#include <string>

namespace orbek {

class ContextoRomaneio {
public:
    virtual ~ContextoRomaneio() = default;
    // The current loading list (its key).
    virtual double SequencialRomaneio() const = 0;
    // The loading list's company: company of new notes and of their carrier.
    virtual double EmpresaRomaneio() const = 0;
    // The opener's company: its parameters and note numbering apply.
    virtual double EmpresaAtual() const = 0;
    // Orders of the list sold through marchant representatives (> 0: a marchant list).
    virtual double Marchant() const = 0;
    // Distribution mode: "C" when the list's lots were distributed to the orders.
    virtual std::string Distribuir() const = 0;
    // Freight mode of the list.
    virtual std::string Frete() const = 0;
    // True: adding notes is blocked for meat-plant companies.
    virtual bool AdicaoBloqueada() const = 0;
    // The connection of the loading-list query (the shared "Data_Base"): the undo's transaction.
    virtual db::Database& Banco() const = 0;

    bool MarchantOuDistribuido() const { return Marchant() > 0 || Distribuir() == "C"; }
};

// The global flag that lets notes be deleted when lot items are already distributed. Nothing in
// this library sets it; an opener may.
bool& PermiteExcluirDistribuido();

// A context read from orbek_ven.romaneio: the opener names the list and its company; marchant,
// distribution, freight and the list's company are read from the row at each use.
class ContextoRomaneioBanco : public ContextoRomaneio {
public:
    ContextoRomaneioBanco(db::Database& Banco, double SequencialRomaneio, double EmpresaAtual)
        : banco_(Banco), romaneio_(SequencialRomaneio), empresa_(EmpresaAtual) {}

    void setRomaneio(double SequencialRomaneio) { romaneio_ = SequencialRomaneio; }
    void setAdicaoBloqueada(bool Bloqueada) { bloqueada_ = Bloqueada; }

    double SequencialRomaneio() const override { return romaneio_; }
    double EmpresaRomaneio() const override;
    double EmpresaAtual() const override { return empresa_; }
    double Marchant() const override;
    std::string Distribuir() const override;
    std::string Frete() const override;
    bool AdicaoBloqueada() const override { return bloqueada_; }
    db::Database& Banco() const override { return banco_; }

private:
    db::Value coluna(const char* Coluna) const;

    db::Database& banco_;
    double romaneio_;
    double empresa_;
    bool bloqueada_ = false;
};

} // namespace orbek
