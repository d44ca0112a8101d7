#pragma once
// Filter expressions of client datasets: comparisons (=, <>, <, >, <=, >=) of
// columns and literals (quoted text with doubled quotes, numbers), joined by
// And / Or (any letter case), with parentheses.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"
#include "platform/clientdataset/rowstore.hpp"

namespace qv::filterexpr {

struct Node;

// Answers the column index of a name, or -1 when the table has no such column.
using FieldResolver = std::function<int(const std::string&)>;

// Parses and binds an expression; raises DataSetError on a syntax error or an
// unknown column. An empty or blank text gives no node (every row passes).
std::shared_ptr<const Node> compile(const std::string& text, const FieldResolver& resolve);

// True when the stored row passes the expression.
bool evaluate(const Node& node, const std::vector<FieldDef>& fields, const RowStore& rows,
              RowStore::Slot row);

}  // namespace qv::filterexpr
