#pragma once

#include "framework/tables.h"
#include "rows/folyo.h"
#include "rows/szallito.h"
#include "rows/vevo.h"

namespace talvoro {

/// The numbers of the two options by which a list's window chooses its partner master.
enum PartnerMaster : int { Customers = 1, Suppliers = 2 };

/// What the balance query and the ageing read: the open and the settled items, and the partners' names.
struct PartnerAccounts {
    Context& context;
    TableOf<Vevo> vevo = nuse<Vevo>(context);
    TableOf<Szallito> szallito = nuse<Szallito>(context);
    TableOf<Folyo> folyo = nuse<Folyo>(context);
    TableOf<Folyo> folyo_z = nuse<Folyo>(context, "folyo_z");

    /// A handle of its own, in code order.
    Table partners(int master) const
    {
        Table table = master == Customers ? Table(vevo) : Table(szallito);
        table.setOrder(Order::numbered(1));
        return table;
    }

    static QString codeOf(int master, const Record& partner)
    {
        return partner[master == Customers ? "vkod" : "szkod"].text();
    }

    QString nameOf(int master, const QString& code) const
    {
        return master == Customers ? vevo.findOrBlank(code).vneve : szallito.findOrBlank(code).szneve;
    }
};

} // namespace talvoro
