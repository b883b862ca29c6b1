#include "ArgumentLists.h"

namespace swf {

namespace {

constexpr std::size_t kMaxKeptLists = 64;
constexpr std::size_t kMaxKeptRoom = 32;   // longer lists are rare and go back to the heap

std::vector<std::vector<Value>>& keptLists()
{
    thread_local std::vector<std::vector<Value>> lists;
    return lists;
}

} // namespace

std::vector<Value> ArgumentLists::take()
{
    std::vector<std::vector<Value>>& lists = keptLists();
    if (lists.empty())
        return {};
    std::vector<Value> list = std::move(lists.back());
    lists.pop_back();
    return list;
}

void ArgumentLists::give(std::vector<Value>&& list)
{
    std::vector<std::vector<Value>>& lists = keptLists();
    if (list.capacity() == 0 || list.capacity() > kMaxKeptRoom || lists.size() >= kMaxKeptLists)
        return;
    list.clear();
    lists.push_back(std::move(list));
}

} // namespace swf
